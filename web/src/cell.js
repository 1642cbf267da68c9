// @ts-check

/**
 * An element holding `text`.
 * @param {string} tag
 * @param {string} text
 */
export function cell(tag, text) {
  const c = document.createElement(tag);
  c.textContent = text;
  return c;
}
