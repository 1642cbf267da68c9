// The result window: the report's rows in their styles, printing and the comparison.
const $ = (id) => document.getElementById(id);

// The style operations of the report rows, in the module's order.
const StyleOps = ['None', 'Reset', 'AddBold', 'AddBoldUnderline'];

function renderReport(view, rows) {
  const lines = [];
  let bold = false;
  let underline = false;
  for (const row of rows) {
    const op = StyleOps[row.op];
    if (op === 'Reset') bold = underline = false;
    if (op === 'AddBold') bold = true;
    if (op === 'AddBoldUnderline') bold = underline = true;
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

let shown = null;  // the state of the controls the report was made from

export function openResult(m, state, words) {
  const result = m.calculate(state);
  shown = { ...state };
  renderReport($('RichEdit1'), result.rows);
  // After an input error there is nothing sound to print or compare.
  $('BitBtn1').disabled = !result.calculated;
  $('BCompare').disabled = !result.calculated;
  $('FResult').showModal();
  $('RichEdit1').focus();

  $('BitBtn1').onclick = () => {
    const frame = $('PrintFrame');
    frame.onload = () => frame.contentWindow.print();
    frame.srcdoc = m.printText();
  };
  // The comparison and its chart library run the first time it opens, so that
  // the input window does not wait for them.
  $('BCompare').onclick = async () => (await import('./compare.js')).openComparison(m, shown, words);
}

$('ButtonClose').addEventListener('click', () => $('FResult').close());
