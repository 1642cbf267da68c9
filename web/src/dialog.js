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
    if (opener instanceof HTMLElement && opener.isConnected) opener.focus();
  }, { once: true });
  dialog.showModal();
  focus?.focus();
}
