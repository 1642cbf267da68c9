// @ts-check
// A spin edit without typing: its value changes only by its up and down
// buttons and the Up and Down keys, one step at a time.

// Held down, a button steps at once, again after half a second and then every
// 150 ms, as the desktop's spin edit does.
const Repeat = { first: 500, next: 150 };

export function makeSpin(spin, range) {
  spin.setAttribute('role', 'spinbutton');
  spin.setAttribute('aria-valuemin', range.lo);
  spin.setAttribute('aria-valuemax', range.hi);
  // The buttons are named for screen readers on touch screens, which have no
  // arrow keys to give; Tab passes them by, as the desktop's do.
  spin.innerHTML = '<span class="value"></span><span class="steps">' +
    '<span data-step="1" role="button" aria-label="Увеличить">▲</span>' +
    '<span data-step="-1" role="button" aria-label="Уменьшить">▼</span></span>';
}

export function showSpin(spin, value, enabled = true) {
  spin.querySelector('.value').textContent = value;
  spin.setAttribute('aria-valuenow', value);
  spin.setAttribute('aria-disabled', String(!enabled));
  for (const button of spin.querySelectorAll('[data-step]')) button.setAttribute('aria-disabled', String(!enabled));
  // A disabled spin is skipped by Tab.
  if (enabled) spin.tabIndex = 0;
  else spin.removeAttribute('tabindex');
}

// Calls onStep(+1 or -1) for each step the user asks of an enabled spin.
export function onStep(spin, step) {
  const enabled = () => spin.getAttribute('aria-disabled') !== 'true';
  spin.addEventListener('keydown', (e) => {
    const delta = { ArrowUp: 1, ArrowDown: -1 }[e.key];
    if (!delta) return;
    e.preventDefault();
    if (enabled()) step(delta);
  });
  let pressed = false;  // the click that ends a press has been stepped for
  spin.addEventListener('pointerdown', (e) => {
    if (e.button !== 0 || !enabled()) return;
    e.preventDefault();
    spin.focus();
    const button = e.target.closest('[data-step]');
    if (!button) return;
    const delta = Number(button.dataset.step);
    pressed = true;
    step(delta);
    let timer = setTimeout(function again() {
      if (enabled()) step(delta);
      timer = setTimeout(again, Repeat.next);
    }, Repeat.first);
    const stop = (/** @type {PointerEvent} */ end) => {
      clearTimeout(timer);
      // Released elsewhere, the press ends in no click on the button.
      if (end.type !== 'pointerup') pressed = false;
      for (const type of ['pointerup', 'pointercancel', 'pointerleave']) button.removeEventListener(type, stop);
    };
    for (const type of ['pointerup', 'pointercancel', 'pointerleave']) button.addEventListener(type, stop);
  });
  // A screen reader's activation comes as a click alone.
  spin.addEventListener('click', (e) => {
    const button = e.target.closest('[data-step]');
    if (!button || pressed) {
      pressed = false;
      return;
    }
    if (enabled()) step(Number(button.dataset.step));
  });
  spin.addEventListener('contextmenu', (e) => { if (e.target.closest('[data-step]')) e.preventDefault(); });
}
