// The page on a phone's screen, under axe-core's rules and by the keyboard
// alone, in headless Chromium and Firefox.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { Browsers, Desktop, axeViolations, openBrowser, closeChecked } from './browser.mjs';
import { CompareCaption, ProjectionCaption, ResultCaption, controlsOf } from './controls.mjs';
import { native } from './paths.mjs';
import { Examples, Rejected, commandLine } from './worked_examples.mjs';

const Phones = [{ width: 360, height: 740 }, { width: 320, height: 640 }];

for (const browserName of Browsers) describe(browserName, () => {
  let b;
  let page;
  before(async () => { b = await openBrowser(browserName); page = b.page; });
  after(() => closeChecked(b));
  const { button, dialog, radio, setInputs, reportLines } = controlsOf(() => page);

  // Whatever of `selector` lies beyond the screen's sides or is smaller than a
  // finger's 24 × 24 target, and whether the page scrolls sideways.
  const layout = (selector) => page.evaluate((selector) => {
    const width = document.documentElement.clientWidth;
    const name = (el) => el.id || el.getAttribute('aria-label') || el.textContent.trim().slice(0, 20);
    const shown = [...document.querySelectorAll(selector)].filter((el) => el.getClientRects().length);
    const box = (el) => el.getBoundingClientRect();
    return {
      scrollWidth: document.documentElement.scrollWidth, width,
      outside: shown.filter((el) => box(el).left < 0 || box(el).right > width).map(name),
      small: shown.filter((el) => box(el).width < 24 || box(el).height < 24).map(name),
    };
  }, selector);
  const Controls = 'select, button, .spin, .spin .steps span, input, .report';
  const fits = (got, what) => assert.deepEqual(got, { scrollWidth: got.width, width: got.width, outside: [], small: [] }, what);

  test('on a phone the window is one column that fits, and the worked examples report as pension-calc', async () => {
    for (const size of Phones) {
      await page.setViewportSize(size);
      await b.load();
      const what = `${size.width} × ${size.height}`;
      fits(await layout(`#FMain :is(${Controls})`), what);
      // The groups in the window's order, one below the other, in text a phone can read.
      const groups = await page.$$eval('#FMain legend', (ls) => ls.map((l) => [l.textContent, l.getBoundingClientRect().top]));
      assert.deepEqual(groups.map(([t]) => t), ['Выход на пенсию', 'Зарплата', 'Ставка доходности'], what);
      assert.ok(groups[0][1] < groups[1][1] && groups[1][1] < groups[2][1], what);
      assert.ok(await page.$eval('#Label1', (l) => parseFloat(getComputedStyle(l).fontSize) >= 16), what);

      for (const e of Examples) {
        await b.load();
        await setInputs(e);
        await button('Размер пенсии').click();
        assert.equal((await reportLines()).map((l) => l.text + '\n').join(''), native([...commandLine(e), '--format', 'text']), e.what);
        fits(await layout(`#FResult :is(${Controls})`), `${what} result`);
      }
      await button('Сравнить варианты').click();
      // The table scrolls inside itself; nothing else is wider than the screen.
      fits(await layout(`#FCompare :is(button, input, .spin, .scroll, .uplot)`), `${what} comparison`);
      await page.keyboard.press('Escape');
      await button('По годам').click();
      fits(await layout(`#FProjection :is(button, .scroll, .uplot)`), `${what} by years`);
      await page.keyboard.press('Escape');
      await page.keyboard.press('Escape');
      await button('Помощь').click();
      fits(await layout('#FHelp :is(iframe, button)'), `${what} help`);
    }
    await page.setViewportSize(Desktop);
  });

  test('axe-core finds nothing in any state a person reaches', async () => {
    const calculate = () => button('Размер пенсии').click();
    const compare = async () => { await calculate(); await button('Сравнить варианты').click(); };
    const states = [
      ['input window', async () => {}],
      ['result', calculate],
      ['input error', async () => { await setInputs(Rejected[0]); await calculate(); }],
      ['comparison', compare],
      ['comparison in today\'s roubles', async () => { await compare(); await radio('в сегодняшних рублях').click(); }],
      ['comparison\'s tables', async () => {
        await compare();
        for (const tab of await page.getByRole('tab', { name: 'Таблица' }).all()) await tab.click();
      }],
      ['pension by age', async () => { await calculate(); await button('По годам').click(); }],
      ['help', () => button('Помощь').click()],
      ['link made', async () => { await calculate(); await button('Скопировать ссылку').click(); }],
      ['a link ignored', () => b.load('age=90')],
      ['phone: input window', () => page.setViewportSize(Phones[1])],
      ['phone: comparison', async () => { await page.setViewportSize(Phones[1]); await compare(); }],
      ['phone: pension by age', async () => {
        await page.setViewportSize(Phones[1]);
        await calculate();
        await button('По годам').click();
      }],
    ];
    for (const [what, reach] of states) {
      await page.setViewportSize(Desktop);
      await b.load();
      await reach();
      assert.deepEqual(await axeViolations(page), [], what);
    }
    await page.setViewportSize(Desktop);
  });

  test('each dialog takes the focus and gives it back to the button that opened it', async () => {
    await b.load();
    const focused = () => page.evaluate(() => [document.activeElement.closest('dialog')?.id ?? '', document.activeElement.id]);
    const press = async (name) => { await button(name).focus(); await page.keyboard.press('Enter'); };
    await press('Размер пенсии');
    assert.deepEqual(await focused(), ['FResult', 'RichEdit1']);
    await press('Сравнить варианты');
    assert.equal((await focused())[0], 'FCompare');
    assert.equal(await dialog(CompareCaption).isVisible(), true);
    await page.keyboard.press('Escape');
    assert.deepEqual(await focused(), ['FResult', 'BCompare']);
    await press('По годам');
    assert.equal(await dialog(ProjectionCaption).isVisible(), true);
    assert.equal((await focused())[0], 'FProjection');
    await page.keyboard.press('Escape');
    assert.deepEqual(await focused(), ['FResult', 'BProjection']);
    await page.keyboard.press('Escape');
    assert.deepEqual(await focused(), ['', 'BCalc']);
    await press('Помощь');
    assert.deepEqual(await focused(), ['FHelp', 'HelpClose']);
    await page.keyboard.press('Enter');
    assert.deepEqual(await focused(), ['', 'BHelp']);
    assert.equal(await dialog(ResultCaption).isVisible(), false);
  });

  test('the comparison is used by the keyboard alone', async () => {
    await b.load();
    await button('Размер пенсии').click();
    await button('Сравнить варианты').focus();
    await page.keyboard.press('Enter');
    const reached = [];
    // Tab stops at the last control: past it the focus would leave the page for the browser's own.
    for (let i = 0; i < 8; i++) {
      if (i) await page.keyboard.press('Tab');
      reached.push(await page.evaluate(() => document.activeElement.id || document.activeElement.textContent));
    }
    // Each tab list is one stop, its chosen tab, and its panel the next.
    assert.deepEqual(reached, ['MoneyNominal', 'SpinInflation', 'VariantsScroll', 'SweepPensionAgeTab0', 'SweepPensionAgePanel0',
      'SweepRateTab0', 'SweepRatePanel0', 'CompareClose']);
    // The arrow keys pick today's roubles and step the inflation; Enter shows a table.
    await radio('в рублях года выхода на пенсию').focus();
    await page.keyboard.press('ArrowDown');
    assert.equal(await radio('в сегодняшних рублях').isChecked(), true);
    await page.keyboard.press('Tab');
    await page.keyboard.press('ArrowUp');
    assert.equal(await page.getByRole('spinbutton', { name: 'Инфляция, % в год' }).getAttribute('aria-valuenow'), '5');
    await page.getByRole('tab', { name: 'Таблица' }).first().focus();
    await page.keyboard.press('Enter');
    await page.locator('#SweepPensionAge table').waitFor({ state: 'visible', timeout: 5000 });
    assert.equal(await page.getByRole('tab', { name: 'Таблица' }).first().getAttribute('aria-selected'), 'true');
  });
});
