// @ts-check
// A spin edit without typing: its value changes only by its up and down
// buttons and the Up and Down keys, one step at a time.

export function makeSpin(spin, range) {
  spin.setAttribute('role', 'spinbutton');
  spin.setAttribute('aria-valuemin', range.lo);
  spin.setAttribute('aria-valuemax', range.hi);
  spin.innerHTML = '<span class="value"></span><span class="steps" aria-hidden="true">' +
    '<span data-step="1">▲</span><span data-step="-1">▼</span></span>';
}

export function showSpin(spin, value, enabled = true) {
  spin.querySelector('.value').textContent = value;
  spin.setAttribute('aria-valuenow', value);
  spin.setAttribute('aria-disabled', String(!enabled));
  // A disabled spin is skipped by Tab.
  if (enabled) spin.tabIndex = 0;
  else spin.removeAttribute('tabindex');
}

// Calls onStep(+1 or -1) for each step the user asks of an enabled spin.
export function onStep(spin, step) {
  spin.addEventListener('keydown', (e) => {
    const delta = { ArrowUp: 1, ArrowDown: -1 }[e.key];
    if (!delta) return;
    e.preventDefault();
    if (spin.getAttribute('aria-disabled') !== 'true') step(delta);
  });
  spin.addEventListener('mousedown', (e) => {
    if (spin.getAttribute('aria-disabled') === 'true') return;
    e.preventDefault();
    spin.focus();
    const delta = Number(e.target.dataset.step);
    if (delta) step(delta);
  });
}
