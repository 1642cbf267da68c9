// The input window: renders the controls' state that the module keeps and
// hands every user action to the module's rules. No rule, range or word here.
import PensionModule from 'pension-module';
import './page.css';
import { openResult } from './result.js';

const $ = (id) => document.getElementById(id);

function setUpLists(words) {
  for (const list of document.querySelectorAll('select[data-list]')) {
    for (const item of words[list.dataset.list]) list.add(new Option(item));
  }
}

function setUpSpins(words) {
  for (const spin of document.querySelectorAll('.spin')) {
    const range = words.ranges[spin.dataset.spin];
    spin.setAttribute('role', 'spinbutton');
    spin.setAttribute('aria-valuemin', range.lo);
    spin.setAttribute('aria-valuemax', range.hi);
    spin.innerHTML = '<span class="value"></span><span class="steps" aria-hidden="true">' +
      '<span data-step="1">▲</span><span data-step="-1">▼</span></span>';
  }
}

export async function start() {
  const m = await PensionModule();
  const words = m.words();
  let state = m.startControls();

  const render = () => {
    for (const spin of document.querySelectorAll('.spin')) {
      const value = state[spin.dataset.value];
      const enabled = spin.dataset.enabled ? state[spin.dataset.enabled] : true;
      spin.querySelector('.value').textContent = value;
      spin.setAttribute('aria-valuenow', value);
      spin.setAttribute('aria-disabled', String(!enabled));
      // A disabled spin is skipped by Tab.
      if (enabled) spin.tabIndex = 0;
      else spin.removeAttribute('tabindex');
    }
    for (const list of document.querySelectorAll('select[data-list]')) {
      list.selectedIndex = state[list.dataset.value];
    }
    $('RadioButton1').checked = state.GuaranteedRateChosen;
    $('RadioButton2').checked = !state.GuaranteedRateChosen;
  };
  const rule = (name) => {
    state = m.applyRule(state, m.InputEvent[name]);
    render();
  };
  const step = (spin, delta) => {
    state = m.stepSpin(state, m.InputSpin[spin.dataset.spin], delta);
    render();
  };

  setUpLists(words);
  setUpSpins(words);
  render();

  for (const list of document.querySelectorAll('select[data-list]')) {
    list.addEventListener('change', () => {
      state[list.dataset.value] = list.selectedIndex;
      if (list.dataset.rule) rule(list.dataset.rule);
    });
  }
  for (const spin of document.querySelectorAll('.spin')) {
    spin.addEventListener('keydown', (e) => {
      const delta = { ArrowUp: 1, ArrowDown: -1 }[e.key];
      if (!delta) return;
      e.preventDefault();
      step(spin, delta);
    });
    spin.addEventListener('mousedown', (e) => {
      if (spin.getAttribute('aria-disabled') === 'true') return;
      e.preventDefault();
      spin.focus();
      const delta = Number(e.target.dataset.step);
      if (delta) step(spin, delta);
    });
  }
  $('RadioButton1').addEventListener('change', () => {
    state.GuaranteedRateChosen = true;
    rule('GuaranteedRateSelected');
  });
  $('RadioButton2').addEventListener('change', () => {
    state.GuaranteedRateChosen = false;
    render();
  });
  // The rule hangs on the focus, as on the desktop: a click and the arrow keys both give it.
  $('RadioButton2').addEventListener('focus', () => rule('OtherRateFocused'));

  $('BCalc').addEventListener('click', () => openResult(m, state));
  $('BHelp').addEventListener('click', () => {
    $('HelpFrame').srcdoc = new TextDecoder('windows-1251').decode(m.helpBytes());
    $('FHelp').showModal();
    $('HelpClose').focus();  // not inside the frame, where Escape would not reach the dialog
  });
  $('HelpClose').addEventListener('click', () => $('FHelp').close());
  $('Button1').addEventListener('click', () => {
    // A page may close only a window a script opened; elsewhere "Выход" starts afresh.
    window.close();
    state = m.startControls();
    render();
    $('CSpinEditAge').focus();
  });
  document.body.dataset.ready = 'true';
}

start();
