// @ts-check
// The result window: the report's rows in their styles, printing, the
// comparison, the pension by age and a link that carries the inputs.
import { frame, showDialog } from './dialog.js';

/** @typedef {import('pension-module').PensionModule} Module */
/** @typedef {import('pension-module').InputControls} InputControls */
/** @typedef {import('pension-module').ReportRow} ReportRow */

const $ = (/** @type {string} */ id) => /** @type {HTMLElement} */ (document.getElementById(id));

/**
 * @param {Module} m
 * @param {HTMLElement} view
 * @param {ReportRow[]} rows
 */
function renderReport(m, view, rows) {
  const lines = [];
  let bold = false;
  let underline = false;
  for (const row of rows) {
    if (row.op === m.StyleOp.Reset) bold = underline = false;
    if (row.op === m.StyleOp.AddBold) bold = true;
    if (row.op === m.StyleOp.AddBoldUnderline) bold = underline = true;
    for (const text of row.text.split('\n')) {
      const line = document.createElement('div');
      line.textContent = text;
      line.className = (bold ? 'b ' : '') + (underline ? 'u' : '');
      lines.push(line);
    }
  }
  view.replaceChildren(...lines);
  view.scrollTop = 0;
}

/**
 * @param {Module} m
 * @param {InputControls} state the controls the report is made from
 * @param {import('pension-module').Words} words
 */
export function openResult(m, state, words) {
  const shown = { ...state };
  const result = m.calculate(shown);
  renderReport(m, $('RichEdit1'), result.rows);
  // After an input error there is nothing sound to print, compare or pass on.
  for (const id of ['BitBtn1', 'BCompare', 'BProjection', 'BLink']) /** @type {HTMLButtonElement} */ ($(id)).disabled = !result.calculated;
  const linkText = /** @type {HTMLInputElement} */ ($('LinkText'));
  linkText.hidden = true;
  showDialog(/** @type {HTMLDialogElement} */ ($('FResult')), $('RichEdit1'));

  $('BitBtn1').onclick = () => {
    const printFrame = frame('PrintFrame');
    printFrame.onload = () => printFrame.contentWindow?.print();
    printFrame.srcdoc = m.printText(shown);
  };
  // The comparison and its chart library run the first time it opens, so that
  // the input window does not wait for them.
  $('BCompare').onclick = async () => (await import('./compare.js')).openComparison(m, shown, words);
  $('BProjection').onclick = async () => (await import('./projection.js')).openProjection(m, shown);
  // The link is shown as well as copied: the clipboard may be refused.
  $('BLink').onclick = () => {
    const url = new URL(location.href);
    url.hash = m.inputLink(shown);
    linkText.value = url.href;
    linkText.hidden = false;
    linkText.focus();
    linkText.select();
    navigator.clipboard?.writeText(url.href).catch(() => {});
  };
}

$('ButtonClose').addEventListener('click', () => /** @type {HTMLDialogElement} */ ($('FResult')).close());
