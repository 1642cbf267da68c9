// @ts-check
// A modal window opens with the focus inside it and gives the focus back to
// where it was when it closes, as screen readers expect.

/**
 * @param {HTMLDialogElement} dialog
 * @param {HTMLElement} [focus] the control that takes the focus; else the dialog's first
 */
export function showDialog(dialog, focus) {
  const opener = document.activeElement;
  dialog.addEventListener('close', () => {
    // The close event comes a task later: a focus moved on meanwhile (by the
    // browser's own return, or by the person) stays where it went.
    const now = document.activeElement;
    const movedOn = now && now !== document.body && !dialog.contains(now);
    if (!movedOn && opener instanceof HTMLElement && opener.isConnected) opener.focus();
  }, { once: true });
  dialog.showModal();
  focus?.focus();
}

/**
 * The frame `id`, made from its template where it stands the first time it is
 * wanted (and then handed to `setUp`): an empty frame would cost the page's
 * load a document of its own.
 * @param {string} id
 * @param {(frame: HTMLIFrameElement) => void} [setUp]
 */
export function frame(id, setUp) {
  const made = document.getElementById(id);
  if (made) return /** @type {HTMLIFrameElement} */ (made);
  const template = /** @type {HTMLTemplateElement} */ (document.getElementById(`${id}Template`));
  template.replaceWith(template.content.cloneNode(true));
  const created = /** @type {HTMLIFrameElement} */ (document.getElementById(id));
  setUp?.(created);
  return created;
}
