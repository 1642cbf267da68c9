// @ts-check
// What the browser's own print command puts on paper: a window of the page
// lays out for a screen (a scroll box, tabs, a dialog over the page), so the
// window on top is copied whole into the flow of the page while it prints:
// the report in full, or the comparison's table and both charts with their
// legends. With neither open the input window prints as it stands.

const printout = /** @type {HTMLElement} */ (document.getElementById('Printout'));

/** @param {Element} el a copy, without the ids that stay the window's own */
function copyOf(el) {
  const copy = /** @type {Element} */ (el.cloneNode(true));
  for (const named of [copy, ...copy.querySelectorAll('[id]')]) named.removeAttribute('id');
  return copy;
}

/** @param {HTMLDialogElement} dialog */
function comparison(dialog) {
  const parts = [copyOf(/** @type {Element} */ (dialog.querySelector('#TableVariants')))];
  for (const section of dialog.querySelectorAll('.sweep')) {
    parts.push(copyOf(/** @type {Element} */ (section.querySelector('h3'))));
    const canvas = section.querySelector('.chart canvas');
    if (canvas instanceof HTMLCanvasElement) {
      const picture = new Image();
      picture.src = canvas.toDataURL();
      picture.alt = section.querySelector('h3')?.textContent ?? '';
      picture.style.width = canvas.style.width;
      parts.push(picture);
    }
    const legend = section.querySelector('.legend');
    if (legend) parts.push(copyOf(legend));
  }
  return parts;
}

window.addEventListener('beforeprint', () => {
  const top = /** @type {HTMLDialogElement[]} */ ([...document.querySelectorAll('#FResult[open], #FCompare[open]')]).pop();
  if (!top) return;
  const caption = copyOf(/** @type {Element} */ (top.querySelector('.caption')));
  const body = top.id === 'FResult'
    ? [copyOf(/** @type {Element} */ (top.querySelector('#RichEdit1')))]
    : comparison(top);
  printout.replaceChildren(caption, ...body);
  document.body.classList.add('printing');
});

window.addEventListener('afterprint', () => {
  document.body.classList.remove('printing');
  printout.replaceChildren();
});
