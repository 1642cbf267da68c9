// The page's smaller manners, in headless Chromium and Firefox: the help's
// language, the charts' tabs, buttons that hold their words, an address that
// follows the inputs, "Выход", a dark screen.
import { after, before, beforeEach, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { Browsers, axeViolations, openBrowser, closeChecked } from './browser.mjs';
import { CompareCaption, Names, ResultCaption, controlsOf } from './controls.mjs';
import { Examples } from './worked_examples.mjs';

for (const browserName of Browsers) describe(browserName, () => {
  let b;
  let page;
  before(async () => { b = await openBrowser(browserName); page = b.page; });
  beforeEach(async () => { await b.load(); });
  after(() => closeChecked(b));
  const { spin, button, dialog, radio, spinState } = controlsOf(() => page);

  test('the help page in its frame is in Russian', async () => {
    await button('Помощь').click();
    const frame = page.frameLocator('#HelpFrame');
    await frame.locator('body').waitFor();
    assert.equal(await frame.locator('html').getAttribute('lang'), 'ru');
  });

  test('the charts\' tabs work as tabs, their panels named by the heading', async () => {
    await button('Размер пенсии').click();
    await button('Сравнить варианты').click();
    const comparison = dialog(CompareCaption);
    const section = comparison.locator('#SweepPensionAge');
    const [chartTab, tableTab] = [section.getByRole('tab', { name: 'График' }), section.getByRole('tab', { name: 'Таблица' })];
    const shown = async () => ({
      selected: [await chartTab.getAttribute('aria-selected'), await tableTab.getAttribute('aria-selected')],
      focused: await page.evaluate(() => document.activeElement.textContent),
      panel: await section.getByRole('tabpanel').evaluateAll((ps) => ps.filter((p) => !p.hidden).map((p) => p.id)),
    });
    for (const tab of [chartTab, tableTab]) {
      const panel = await tab.getAttribute('aria-controls');
      assert.equal(await page.locator(`#${panel}`).getAttribute('role'), 'tabpanel');
    }
    await chartTab.focus();
    const keys = [['ArrowRight', 'Таблица', 1], ['ArrowRight', 'График', 0], ['ArrowLeft', 'Таблица', 1],
      ['Home', 'График', 0], ['End', 'Таблица', 1]];
    for (const [key, focused, i] of keys) {
      await page.keyboard.press(key);
      assert.deepEqual(await shown(), {
        selected: [String(i === 0), String(i === 1)], focused, panel: [`SweepPensionAgePanel${i}`],
      }, key);
    }
    await radio('в сегодняшних рублях').click();
    const heading = 'Общая пенсия в сегодняшних рублях по возрасту выхода на пенсию';
    assert.equal(await section.getByRole('tabpanel', { name: `${heading} Таблица` }).isVisible(), true);
    assert.equal(await section.getByRole('table', { name: heading }).isVisible(), true);
    await chartTab.click();
    assert.equal(await section.getByRole('img', { name: heading }).isVisible(), true);
  });

  test('each button of the input and result windows holds its words on one line', async () => {
    await button('Размер пенсии').click();
    const spilled = await page.evaluate(() => [...document.querySelectorAll('#FMain button, #FResult button')].filter((b) => {
      const box = b.getBoundingClientRect();
      return [...b.childNodes].filter((n) => n.nodeType === Node.TEXT_NODE).some((text) => {
        const range = document.createRange();
        range.selectNodeContents(text);
        const lines = range.getClientRects();
        return lines.length !== 1 || lines[0].left < box.left || lines[0].right > box.right;
      });
    }).map((b) => b.textContent));
    assert.deepEqual(spilled, []);
  });

  test('after a link is opened the address follows the inputs, so that a reload keeps them', async () => {
    const e = Examples[1];
    await b.load('age=30&sex=female&variant=2&pension-age=55&stop-age=55&salary=40&growth=5&rate=10');
    await page.keyboard.press('Escape');
    await spin(Names.salary).focus();
    await page.keyboard.press('ArrowUp');
    await page.reload();
    await page.waitForSelector('body[data-ready]');
    assert.equal(await dialog(ResultCaption).isVisible(), true);
    await page.keyboard.press('Escape');
    assert.deepEqual(await spinState(Names.salary), { now: e.salary + 1, disabled: false });
    assert.deepEqual(await spinState(Names.growth), { now: e.growth, disabled: false });
    // Without a link the address stays as it is.
    await b.load();
    await spin(Names.age).focus();
    await page.keyboard.press('ArrowUp');
    assert.equal(new URL(page.url()).hash, '');
  });

  test('"Выход" starts afresh whether or not the tab has a history', async () => {
    const alone = await page.context().newPage();
    try {
      await alone.goto(`${b.url}#age=40`);
      await alone.waitForSelector('body[data-ready]');
      for (const [what, p] of [['a tab with a history', page], ['a tab of its own', alone]]) {
        const c = controlsOf(() => p);
        if (p === page) await b.load('age=40');
        await p.keyboard.press('Escape');
        assert.deepEqual(await c.spinState(Names.age), { now: 40, disabled: false }, what);
        await c.button('Выход').click();
        assert.equal(p.isClosed(), false, what);
        assert.deepEqual(await c.spinState(Names.age), { now: 30, disabled: false }, what);
        assert.equal(new URL(p.url()).hash, '', what);
        assert.equal(await p.evaluate(() => document.activeElement.id), 'CSpinEditAge', what);
      }
    } finally {
      await alone.close();
    }
  });
});

for (const browserName of Browsers) {
  test(`${browserName}: on a dark screen the windows are dark and axe-core finds nothing`, async () => {
    const b = await openBrowser(browserName, { colorScheme: 'dark' });
    try {
      const c = controlsOf(() => b.page);
      await b.load();
      // Dark, its text light: the sum of the channels of the window's ground and its text.
      const ground = await b.page.$eval('#FMain', (el) => [getComputedStyle(el).backgroundColor, getComputedStyle(el).color]
        .map((colour) => colour.match(/\d+/g).slice(0, 3).reduce((sum, x) => sum + Number(x), 0)));
      assert.ok(ground[0] < 3 * 128 && ground[1] > 3 * 128, String(ground));
      assert.deepEqual(await axeViolations(b.page), [], 'input window');
      await c.button('Размер пенсии').click();
      assert.deepEqual(await axeViolations(b.page), [], 'result');
      await c.button('Сравнить варианты').click();
      assert.deepEqual(await axeViolations(b.page), [], 'comparison');
      assert.deepEqual([b.requests, b.errors], [[], []]);
    } finally {
      await b.close();
    }
  });
}
