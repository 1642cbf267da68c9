// @ts-check
// The input window: renders the controls' state that the module returns and
// hands every user action to the module's rules. No rule, range or word here.
import './page.css';
import { frame, showDialog } from './dialog.js';
import { loadModule } from './module.js';
import { openResult } from './result.js';
import './printout.js';
import { makeSpin, onStep, showSpin } from './spin.js';

/** @typedef {import('pension-module').PensionModule} Module */
/** @typedef {import('pension-module').Words} Words */
/** @typedef {import('pension-module').InputControls} InputControls */

const $ = (/** @type {string} */ id) => /** @type {HTMLElement} */ (document.getElementById(id));

/** @param {Words} words */
function setUpLists(words) {
  for (const list of document.querySelectorAll('select')) {
    const items = words[/** @type {'sex' | 'variants' | 'yesNo'} */ (list.dataset.list)];
    for (const item of items ?? []) list.add(new Option(item));
  }
}

// Without the module there is nothing to calculate: one line says what is
// missing in place of a form that would do nothing.
async function moduleOrNote() {
  try {
    return await loadModule();
  } catch {
    /** @type {HTMLElement} */ (document.querySelector('#FMain .client')).hidden = true;
    $('Unsupported').hidden = false;
    document.body.dataset.ready = 'unsupported';
    return null;
  }
}

export async function start() {
  const m = await moduleOrNote();
  if (!m) return;
  const words = m.words();
  let state = m.startControls();
  const spins = /** @type {NodeListOf<HTMLElement>} */ (document.querySelectorAll('#FMain .spin'));
  const lists = /** @type {NodeListOf<HTMLSelectElement>} */ (document.querySelectorAll('#FMain select'));
  const value = (/** @type {HTMLElement} */ el) => /** @type {keyof InputControls} */ (el.dataset.value);

  const render = () => {
    for (const spin of spins) {
      const enabled = spin.dataset.enabled ? state[/** @type {keyof InputControls} */ (spin.dataset.enabled)] : true;
      showSpin(spin, Number(state[value(spin)]), Boolean(enabled));
    }
    for (const list of lists) list.selectedIndex = Number(state[value(list)]);
    /** @type {HTMLInputElement} */ ($('RadioButton1')).checked = state.GuaranteedRateChosen;
    /** @type {HTMLInputElement} */ ($('RadioButton2')).checked = !state.GuaranteedRateChosen;
  };
  // Once the address carries inputs (a link was opened), it follows them: a
  // reload or a bookmark then gives the inputs as they are now.
  const show = (/** @type {InputControls} */ next) => {
    state = next;
    render();
    if (!location.hash) return;
    const address = new URL(location.href);
    address.hash = m.inputLink(state);
    history.replaceState(history.state, '', address);
  };
  const spinOf = (/** @type {HTMLElement} */ spin) => m.InputSpin[/** @type {import('pension-module').InputSpinName} */ (spin.dataset.spin)];
  const listOf = (/** @type {HTMLElement} */ list) => m.InputList[/** @type {import('pension-module').InputListName} */ (list.dataset.pick)];

  setUpLists(words);
  for (const spin of spins) makeSpin(spin, words.ranges[/** @type {'Age'} */ (spin.dataset.spin)]);
  render();

  for (const list of lists) {
    list.addEventListener('change', () => show(m.pickItem(state, listOf(list), list.selectedIndex)));
  }
  for (const spin of spins) onStep(spin, (delta) => show(m.stepSpin(state, spinOf(spin), delta)));
  $('RadioButton1').addEventListener('change', () => show(m.chooseRate(state, true)));
  $('RadioButton2').addEventListener('change', () => show(m.chooseRate(state, false)));
  // The rule hangs on the focus, as on the desktop: a click and the arrow keys both give it.
  $('RadioButton2').addEventListener('focus', () => show(m.applyRule(state, m.InputEvent.OtherRateFocused)));

  $('BCalc').addEventListener('click', () => openResult(m, state, words));
  // The page's links to its own chapters would resolve against this file's
  // address and load it into the frame: they scroll the frame instead.
  const helpDialog = /** @type {HTMLDialogElement} */ ($('FHelp'));
  const setUpHelp = (/** @type {HTMLIFrameElement} */ helpFrame) => helpFrame.addEventListener('load', () => {
    const help = /** @type {Document} */ (helpFrame.contentDocument);
    // The help page names no language of its own; screen readers would read it in the reader's.
    help.documentElement.lang = 'ru';
    help.addEventListener('click', (e) => {
      const link = /** @type {Element} */ (e.target).closest('a[href^="#"]');
      if (!link) return;
      e.preventDefault();
      const name = /** @type {string} */ (link.getAttribute('href')).slice(1);
      (help.getElementById(name) ?? help.getElementsByName(name)[0])?.scrollIntoView();
    });
    // Escape inside the frame closes the dialog, as it does outside.
    help.addEventListener('keydown', (e) => { if (e.key === 'Escape') helpDialog.close(); });
  });
  $('BHelp').addEventListener('click', () => {
    frame('HelpFrame', setUpHelp).srcdoc = m.helpText();
    showDialog(helpDialog, $('HelpClose'));
  });
  $('HelpClose').addEventListener('click', () => helpDialog.close());
  $('Button1').addEventListener('click', () => {
    // "Выход" starts afresh, the address without inputs: a page may close its
    // tab only where the tab has no history, and one button would do two things.
    history.replaceState(history.state, '', location.href.split('#')[0]);
    show(m.startControls());
    $('CSpinEditAge').focus();
  });

  // A link's fragment sets the controls and shows their result; a link with
  // anything wrong leaves the start-up state and says what it ignored. The
  // line is text, never markup.
  const openLink = () => {
    for (const dialog of document.querySelectorAll('dialog[open]')) /** @type {HTMLDialogElement} */ (dialog).close();
    const link = m.readInputLink(location.hash);
    // As the link has it: an address with something ignored stays as it came.
    state = link.controls;
    render();
    $('LinkNote').textContent = link.ignored;
    $('LinkNote').hidden = !link.ignored;
    if (link.taken) openResult(m, state, words);
  };
  window.addEventListener('hashchange', openLink);

  // Usable from here on: the buttons that need the module were disabled until now.
  /** @type {HTMLButtonElement} */ ($('BCalc')).disabled = false;
  /** @type {HTMLButtonElement} */ ($('BHelp')).disabled = false;
  if (location.hash) openLink();
  document.body.dataset.ready = 'true';
  performance.mark('usable');
}

start();
