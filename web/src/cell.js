// @ts-check

/**
 * An element holding `text`.
 * @template {keyof HTMLElementTagNameMap} K
 * @param {K} tag
 * @param {string} text
 * @returns {HTMLElementTagNameMap[K]}
 */
export function cell(tag, text) {
  const c = document.createElement(tag);
  c.textContent = text;
  return c;
}
