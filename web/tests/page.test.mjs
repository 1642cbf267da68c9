// The page in headless Chromium and Firefox, driven through the controls'
// accessible names, against the native pension-calc.
import { after, before, beforeEach, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { Browsers, openBrowser, closeChecked } from './browser.mjs';
import { native } from './paths.mjs';
import { CompareCaption, Names, ProjectionCaption, ResultCaption, controlsOf } from './controls.mjs';
import { Examples, Rejected, commandLine } from './worked_examples.mjs';

const win1251 = (bytes) => new TextDecoder('windows-1251').decode(bytes);

for (const browserName of Browsers) describe(browserName, () => {
  let b;
  let page;
  before(async () => { b = await openBrowser(browserName); page = b.page; });
  beforeEach(async () => { await b.load(); });
  after(() => closeChecked(b));

  const { spin, list, radio, button, dialog, setInputs, reportLines, spinState } = controlsOf(() => page);

  test('the controls start as the desktop window does, each named by its label', async () => {
    const spins = [
      [Names.age, 16, 80, 30, false], [Names.pensionAge, 35, 80, 60, false], [Names.stopAge, 16, 80, 60, true],
      [Names.salary, 5, 100, 15, false], [Names.growth, 0, 20, 0, true], [Names.rate, 0, 20, 10, true],
    ];
    for (const [name, min, max, now, disabled] of spins) {
      const s = spin(name);
      assert.deepEqual([await s.getAttribute('aria-valuemin'), await s.getAttribute('aria-valuemax')], [String(min), String(max)], name);
      assert.deepEqual(await spinState(name), { now, disabled }, name);
    }
    const lists = [[Names.sex, 'мужской', ['мужской', 'женский']],
      [Names.variant, 'страховой', ['страховой', 'сберегательно-страховой', 'сберегательный', 'страхово-сберегательный']],
      [Names.untilPension, 'да', ['да', 'нет']], [Names.growthList, 'нет', ['да', 'нет']]];
    for (const [name, shown, items] of lists) {
      assert.deepEqual(await list(name).locator('option').allTextContents(), items, name);
      assert.equal(await list(name).evaluate((s) => s.selectedOptions[0].text), shown, name);
    }
    assert.equal(await radio('Гарантированная (4% годовых)').isChecked(), true);
    assert.equal(await radio('Иная').isChecked(), false);
    for (const name of ['Выход', 'Помощь', 'Размер пенсии']) assert.equal(await button(name).isEnabled(), true);
  });

  test('the coupling rules follow the user\'s actions', async () => {
    const pick = (name, item) => () => list(name).selectOption(item);
    const steps = (name, n) => async () => {
      await spin(name).focus();
      for (let i = 0; i < Math.abs(n); i++) await page.keyboard.press(n > 0 ? 'ArrowUp' : 'ArrowDown');
    };
    // Forced: a greyed step is clicked as a person may, though it is marked disabled.
    const click = (name, arrow) => () => spin(name).locator(`[data-step="${arrow}"]`).click({ force: true });
    const other = () => radio('Иная').click();
    const guaranteed = () => radio('Гарантированная (4% годовых)').click();
    const D = { pensionAge: 60, stopAge: 60, stopDisabled: true, growth: 0, growthDisabled: true, rate: 10, rateDisabled: true };
    const cases = [
      ['female with "да"', [pick(Names.sex, 'женский')], { pensionAge: 55, stopAge: 55 }],
      ['female with "нет" keeps the stop age', [pick(Names.untilPension, 'нет'), steps(Names.stopAge, -3), pick(Names.sex, 'женский')],
        { pensionAge: 55, stopAge: 57, stopDisabled: false }],
      ['male overwrites the retirement age', [pick(Names.sex, 'женский'), steps(Names.pensionAge, 10), pick(Names.sex, 'мужской')], {}],
      ['the up button carries the stop age', [click(Names.pensionAge, 1), click(Names.pensionAge, 1)], { pensionAge: 62, stopAge: 62 }],
      ['after "нет" the retirement age moves alone', [pick(Names.untilPension, 'нет'), steps(Names.pensionAge, 4)],
        { pensionAge: 64, stopDisabled: false }],
      ['"да" again copies and disables', [pick(Names.untilPension, 'нет'), steps(Names.pensionAge, 4), steps(Names.stopAge, -9),
        pick(Names.untilPension, 'да')], { pensionAge: 64, stopAge: 64 }],
      ['a disabled spin does not step', [click(Names.stopAge, 1), click(Names.rate, -1)], {}],
      ['retirement age stops at 80', [steps(Names.pensionAge, 22)], { pensionAge: 80, stopAge: 80 }],
      ['retirement age stops at 35', [steps(Names.pensionAge, -27)], { pensionAge: 35, stopAge: 35 }],
      ['growth "нет" disables at 0, "да" restarts at 0', [pick(Names.growthList, 'да'), steps(Names.growth, 7),
        pick(Names.growthList, 'нет'), pick(Names.growthList, 'да')], { growthDisabled: false }],
      ['"Иная" enables the rate', [other], { rateDisabled: false }],
      ['guaranteed disables the rate, value kept', [other, steps(Names.rate, 3), guaranteed], { rate: 13 }],
      ['the arrow key onto "Иная" enables the rate', [async () => { await radio('Гарантированная (4% годовых)').focus(); await page.keyboard.press('ArrowRight'); }],
        { rateDisabled: false }],
    ];
    for (const [what, actions, expect] of cases) {
      await b.load();
      for (const act of actions) await act();
      const want = { ...D, ...expect };
      const got = {};
      for (const [key, name, disabled] of [['pensionAge', Names.pensionAge], ['stopAge', Names.stopAge, 'stopDisabled'],
        ['growth', Names.growth, 'growthDisabled'], ['rate', Names.rate, 'rateDisabled']]) {
        const s = await spinState(name);
        got[key] = s.now;
        if (disabled) got[disabled] = s.disabled;
      }
      assert.deepEqual(got, want, what);
    }
  });

  test('each worked example shows the report, printable document and comparison of pension-calc', async () => {
    for (const e of Examples) {
      await b.load();
      await setInputs(e);
      await button('Размер пенсии').click();
      const result = dialog(ResultCaption);
      assert.equal(await result.isVisible(), true, e.what);
      const lines = await reportLines();
      assert.equal(lines.map((l) => l.text + '\n').join(''), native([...commandLine(e), '--format', 'text']), e.what);
      // The emphasis: bold headings, the total bold and underlined, the rest plain.
      const total = lines.find((l) => l.text.startsWith('Общий размер пенсии'));
      assert.deepEqual([total.bold, total.underline], [true, true], e.what);
      assert.deepEqual(lines.filter((l) => l.underline).length, 1, e.what);
      assert.deepEqual(lines.filter((l) => l.bold && l.text).map((l) => l.text.slice(0, 10)),
        ['Входные па', '**********', 'Результаты', '**********', 'На момент ', 'Общий разм'], e.what);

      await result.getByRole('button', { name: 'Печать' }).click();
      await page.waitForFunction(() => document.getElementById('PrintFrame').srcdoc.length > 0);
      const printed = await page.$eval('#PrintFrame', (f) => f.srcdoc);
      assert.equal(printed, win1251(native([...commandLine(e), '--format', 'html'], 'buffer')), e.what);

      await result.getByRole('button', { name: 'Сравнить варианты' }).click();
      const comparison = dialog(CompareCaption);
      const table = comparison.getByRole('table', { name: CompareCaption });
      const shown = [await table.locator('thead th').allTextContents()];
      for (const row of await table.locator('tbody tr').all()) shown.push(await row.locator('th, td').allTextContents());
      const oracle = native([...commandLine(e, { variant: false }), '--compare']).trimEnd().split('\n').map((l) => l.trim().split(/ {2,}/));
      assert.deepEqual(shown, oracle, e.what);
      const chosen = await table.locator('tbody tr').evaluateAll((rows) => rows.findIndex((r) => r.getAttribute('aria-selected') === 'true'));
      assert.equal(chosen, e.variant, e.what);
      // Each chart's table marks the chosen point, at the chosen variant's total.
      for (const sweep of await comparison.locator('.sweep table').all()) {
        const row = await sweep.locator('tr[aria-current="true"] td').allTextContents();
        if (e.what !== 'early stop' || !(await sweep.getAttribute('aria-label')).includes('возрасту')) {
          assert.equal(row[e.variant + 1], oracle[e.variant + 1][5], e.what);
        }
      }
      await page.keyboard.press('Escape');
      assert.equal(await comparison.isVisible(), false);
      assert.equal(await result.isVisible(), true);
      await page.keyboard.press('Escape');
      assert.equal(await result.isVisible(), false);
    }
  });

  test('a rejected input shows the three lines, with print and comparison disabled', async () => {
    for (const e of Rejected) {
      await b.load();
      await setInputs(e);
      await button('Размер пенсии').click();
      const lines = await reportLines();
      assert.equal(lines.map((l) => l.text + '\n').join(''), native(commandLine(e)), e.what);
      assert.ok(lines.every((l) => !l.bold && !l.underline), e.what);
      const result = dialog(ResultCaption);
      assert.equal(await result.getByRole('button', { name: 'Печать' }).isDisabled(), true);
      assert.equal(await result.getByRole('button', { name: 'Сравнить варианты' }).isDisabled(), true);
      assert.equal(await result.getByRole('button', { name: 'По годам' }).isDisabled(), true);
      await result.getByRole('button', { name: 'Закрыть' }).click();
      assert.equal(await result.isVisible(), false);
    }
  });

  test('"По годам" shows the table of pension-calc --projection, the pension age marked, and its chart names the pointed age', async () => {
    for (const e of Examples) {
      await b.load();
      await setInputs(e);
      await button('Размер пенсии').click();
      await button('По годам').click();
      const years = dialog(ProjectionCaption);
      const table = years.getByRole('table', { name: ProjectionCaption });
      const shown = [await table.locator('thead th').allTextContents()];
      for (const row of await table.locator('tbody tr').all()) {
        const cells = await row.locator('th, td').allTextContents();
        // The row header of the pension age carries its mark for a screen reader.
        const [age, mark] = cells[0].split(', ');
        shown.push(mark ? [age, ...cells.slice(1), mark] : cells);
      }
      const oracle = native([...commandLine(e), '--projection']).trimEnd().split('\n').map((l) => l.split(/ {2,}/));
      assert.deepEqual(shown, oracle, e.what);
      const marked = await table.locator('tbody tr[aria-current="true"] th').allTextContents();
      assert.deepEqual(marked, [`${e.pensionAge}, выход на пенсию`], e.what);

      const chart = years.getByRole('img', { name: 'Резервы и то, что переходит наследникам, по возрасту' });
      const box = await chart.locator('.u-over').boundingBox();
      await page.mouse.move(box.x + box.width * 0.4, box.y + box.height / 2);
      const point = (await page.locator('#ProjectionPoint').textContent()).split('\n');
      const age = Number(point[0].match(/^Возраст: (\d+)/)[1]);
      const row = oracle.find((r) => r[0] === String(age));
      assert.deepEqual(point.slice(1), [`Резерв участника: ${row[6]} руб.`, `Резерв от ЗХЛ: ${row[7]} руб.`,
        `Переходит наследникам: ${row[8]} руб.`], e.what);
      await page.keyboard.press('Escape');
      assert.equal(await years.isVisible(), false);
      assert.equal(await dialog(ResultCaption).isVisible(), true);
    }
  });

  test('help shows the bytes of the help page', async () => {
    await button('Помощь').click();
    const help = dialog('Помощь');
    assert.equal(await help.isVisible(), true);
    assert.equal(await page.$eval('#HelpFrame', (f) => f.srcdoc), win1251(native(['--help-page'], 'buffer')));
    // A link to a chapter scrolls the page within its frame.
    const frame = page.frameLocator('#HelpFrame');
    await frame.locator('a[href="#chapt4"]').first().click();
    assert.equal(await page.$eval('#HelpFrame', (f) => f.contentWindow.location.href), 'about:srcdoc');
    assert.ok(await page.$eval('#HelpFrame', (f) => f.contentWindow.scrollY > 0));
    await page.keyboard.press('Escape');
    assert.equal(await help.isVisible(), false);
  });

  test('Tab goes in the desktop order past disabled spins; Enter presses only a focused button, Escape nothing', async () => {
    await spin(Names.age).focus();
    const order = [];
    for (let i = 0; i < 10; i++) {
      order.push(await page.evaluate(() => document.activeElement.id));
      await page.keyboard.press('Tab');
    }
    assert.deepEqual(order, ['CSpinEditAge', 'ComboBoxSex', 'ComboBoxVar', 'CSpinEditPensionAge', 'ComboBox1',
      'CSpinEditZP', 'ComboBox2', 'RadioButton1', 'Button1', 'BHelp']);
    for (const control of [spin(Names.age), list(Names.sex), radio('Гарантированная (4% годовых)')]) {
      await control.focus();
      await page.keyboard.press('Enter');
      await page.keyboard.press('Escape');
      assert.equal(await page.locator('dialog[open]').count(), 0);
    }
    assert.deepEqual(await spinState(Names.age), { now: 30, disabled: false });
    await button('Размер пенсии').focus();
    await page.keyboard.press('Enter');
    assert.equal(await dialog(ResultCaption).isVisible(), true);
    // In the dialog Enter on the report presses nothing; on "Закрыть" it closes.
    await page.keyboard.press('Enter');
    assert.equal(await dialog(ResultCaption).isVisible(), true);
    await dialog(ResultCaption).getByRole('button', { name: 'Закрыть' }).focus();
    await page.keyboard.press('Enter');
    assert.equal(await dialog(ResultCaption).isVisible(), false);
  });

  test('the comparison shows pensions in today\'s roubles on request', async () => {
    await setInputs(Examples[1]);
    await button('Размер пенсии').click();
    await button('Сравнить варианты').click();
    const comparison = dialog(CompareCaption);
    const table = comparison.getByRole('table', { name: CompareCaption });
    const chosenRow = () => table.locator('tbody tr[aria-selected="true"] td').allTextContents();
    const nominal = await chosenRow();
    assert.equal(nominal[4], '36065');
    assert.equal(await comparison.getByRole('spinbutton', { name: 'Инфляция, % в год' }).getAttribute('aria-valuenow'), '4');

    await comparison.getByRole('radio', { name: 'в сегодняшних рублях' }).click();
    // 36065 / 1.04^25 = 13528.6; contribution and replacement ratio stay.
    const today = await chosenRow();
    assert.equal(today[4], '13529');
    assert.deepEqual([today[0], today[1], today[6]], [nominal[0], nominal[1], nominal[6]]);
    assert.equal((await table.locator('thead th').allTextContents())[5], 'Общая пенсия в сегодняшних рублях');
    // The charts' tables and headings name the money too, each table under one head row.
    const sweepHeads = () => comparison.locator('.sweep table thead tr').evaluateAll((rows) => rows.map((r) => r.textContent));
    assert.deepEqual((await sweepHeads()).map((h) => h.split(' в сегодняшних рублях').length - 1), [4, 4]);
    assert.deepEqual(await comparison.locator('.sweep h3').allTextContents(),
      ['Общая пенсия в сегодняшних рублях по возрасту выхода на пенсию', 'Общая пенсия в сегодняшних рублях по ставке доходности']);
    // At no inflation today's roubles are the nominal ones.
    await comparison.getByRole('spinbutton', { name: 'Инфляция, % в год' }).focus();
    for (let i = 0; i < 5; i++) await page.keyboard.press('ArrowDown');
    assert.deepEqual(await chosenRow(), nominal);

    await comparison.getByRole('radio', { name: 'в рублях года выхода на пенсию' }).click();
    assert.deepEqual(await chosenRow(), nominal);
    assert.equal((await table.locator('thead th').allTextContents())[5], 'Общая пенсия, руб.');
    assert.deepEqual((await sweepHeads()).map((h) => h.includes('в сегодняшних рублях')), [false, false]);
  });
});
