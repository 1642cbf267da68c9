// The input window: renders the controls' state that the module keeps and
// hands every user action to the module's rules. No rule, range or word here.
import './page.css';
import { loadModule } from './module.js';
import { openResult } from './result.js';
import { makeSpin, onStep, showSpin } from './spin.js';

const $ = (id) => document.getElementById(id);

function setUpLists(words) {
  for (const list of document.querySelectorAll('select[data-list]')) {
    for (const item of words[list.dataset.list]) list.add(new Option(item));
  }
}

export async function start() {
  const m = await loadModule();
  const words = m.words();
  let state = m.startControls();
  const spins = document.querySelectorAll('#FMain .spin');

  const render = () => {
    for (const spin of spins) {
      showSpin(spin, state[spin.dataset.value], spin.dataset.enabled ? state[spin.dataset.enabled] : true);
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
  for (const spin of spins) makeSpin(spin, words.ranges[spin.dataset.spin]);
  render();

  for (const list of document.querySelectorAll('select[data-list]')) {
    list.addEventListener('change', () => {
      state[list.dataset.value] = list.selectedIndex;
      if (list.dataset.rule) rule(list.dataset.rule);
    });
  }
  for (const spin of spins) onStep(spin, (delta) => step(spin, delta));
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

  $('BCalc').addEventListener('click', () => openResult(m, state, words));
  // The page's links to its own chapters would resolve against this file's
  // address and load it into the frame: they scroll the frame instead.
  $('HelpFrame').addEventListener('load', () => {
    const help = $('HelpFrame').contentDocument;
    help.addEventListener('click', (e) => {
      const link = e.target.closest('a[href^="#"]');
      if (!link) return;
      e.preventDefault();
      const name = link.getAttribute('href').slice(1);
      (help.getElementById(name) ?? help.getElementsByName(name)[0])?.scrollIntoView();
    });
    // Escape inside the frame closes the dialog, as it does outside.
    help.addEventListener('keydown', (e) => { if (e.key === 'Escape') $('FHelp').close(); });
  });
  $('BHelp').addEventListener('click', () => {
    $('HelpFrame').srcdoc = m.helpText();
    $('FHelp').showModal();
    $('HelpClose').focus();
  });
  $('HelpClose').addEventListener('click', () => $('FHelp').close());
  $('Button1').addEventListener('click', () => {
    // A page may close only a window a script opened; elsewhere "Выход" starts afresh.
    window.close();
    state = m.startControls();
    render();
    $('CSpinEditAge').focus();
  });
  // Usable from here on: the buttons that need the module were disabled until now.
  $('BCalc').disabled = false;
  $('BHelp').disabled = false;
  document.body.dataset.ready = 'true';
  performance.mark('usable');
}

start();
