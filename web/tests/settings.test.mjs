// The page under the settings people's browsers have: no WebAssembly or no
// JavaScript, a phone turned, a narrow or short screen, a screen reader on a
// touch screen, forced colours, a minimum font size, the browser's own print
// command; in headless Chromium and Firefox.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { Browsers, Desktop, openBrowser, closeChecked } from './browser.mjs';
import { CompareCaption, Names, controlsOf } from './controls.mjs';

const NoWasm = 'Для расчета нужна поддержка WebAssembly, а в этом браузере ее нет или она выключена: ' +
  'откройте страницу в другом браузере или воспользуйтесь настольной программой.';
const NoScript = 'Для расчета нужен JavaScript, а он в этом браузере выключен: ' +
  'включите его или воспользуйтесь настольной программой.';

// Opens the browser under `settings`, runs `body(b)` and checks that nothing
// left the file and nothing went wrong on the way.
async function under(browserName, settings, body) {
  const b = await openBrowser(browserName, settings);
  try {
    await body(b);
    assert.deepEqual(b.requests, [], 'no request leaves the file');
    assert.deepEqual(b.errors, [], 'no console error');
  } finally {
    await b.close();
  }
}

const shownText = (page, selector) => page.locator(selector).evaluateAll((els) =>
  els.filter((el) => el.getClientRects().length).map((el) => el.textContent.trim()));

// The comparison's window and charts against the screen: what lies beyond the
// window's sides, whether the window scrolls sideways, and the charts' boxes.
const comparisonLayout = (page) => page.evaluate(() => {
  const dialog = document.getElementById('FCompare');
  const window = dialog.getBoundingClientRect();
  const outside = [...dialog.querySelectorAll('button, .spin, .scroll, .u-wrap, h3')]
    .filter((el) => el.getClientRects().length)
    .filter((el) => el.getBoundingClientRect().left < window.left || el.getBoundingClientRect().right > window.right)
    .map((el) => el.id || el.className || el.textContent);
  const charts = [...dialog.querySelectorAll('.u-wrap')].map((c) => c.getBoundingClientRect())
    .map((r) => ({ top: r.top, bottom: r.bottom, left: r.left, width: r.width }));
  const panels = [...dialog.querySelectorAll('.chart')].map((p) => p.clientWidth);
  return {
    screen: document.documentElement.clientWidth, left: window.left, right: window.right,
    sideways: dialog.scrollWidth > dialog.clientWidth, outside, charts, panels,
  };
});

async function openComparison(b) {
  const c = controlsOf(() => b.page);
  await b.load();
  await c.button('Размер пенсии').click();
  await c.button('Сравнить варианты').click();
  await c.dialog(CompareCaption).locator('.u-wrap').first().waitFor();
}

for (const browserName of Browsers) describe(browserName, () => {
  test('without WebAssembly, or without JavaScript, one line says what is missing in place of the form', async () => {
    await under(browserName, { wasm: false }, async (b) => {
      await b.load();
      assert.deepEqual(await shownText(b.page, '#FMain .unsupported'), [NoWasm]);
      assert.equal(await b.page.getByRole('alert').textContent(), NoWasm);
      assert.equal(await b.page.locator('#FMain .client').isVisible(), false);
    });
    await under(browserName, { javaScript: false }, async (b) => {
      await b.page.goto(b.url);
      assert.deepEqual(await shownText(b.page, '#FMain .unsupported'), [NoScript]);
      assert.equal(await b.page.locator('#FMain .client').isVisible(), false);
    });
  });

  describe('screens', () => {
    let b;
    before(async () => { b = await openBrowser(browserName); });
    after(() => closeChecked(b));

    test('a phone turned with the comparison open redraws its charts as if opened at the new size', async () => {
      const [across, upright] = [{ width: 844, height: 390 }, { width: 390, height: 844 }];
      const opened = {};
      for (const size of [across, upright]) {
        await b.page.setViewportSize(size);
        await openComparison(b);
        opened[size.width] = (await comparisonLayout(b.page)).charts.map((c) => c.width);
      }
      assert.ok(opened[upright.width].every((w) => w <= upright.width - 16), 'the charts fit the upright phone');
      for (const size of [across, upright]) {
        await b.page.setViewportSize(size);
        const want = opened[size.width];
        await b.page.waitForFunction((want) => [...document.querySelectorAll('#FCompare .u-wrap')]
          .map((c) => c.getBoundingClientRect().width).join() === want.join(), want);
        const got = await comparisonLayout(b.page);
        assert.deepEqual(got.outside, [], `turned to ${size.width}`);
        assert.ok(got.charts.every((c, i) => c.width === Math.min(450, got.panels[i])), `turned to ${size.width}`);
      }
      await b.page.setViewportSize(Desktop);
    });

    test('the comparison fits any width from 320 px, its charts stacked below 1000 px', async () => {
      for (const width of [320, 390, 610, 700, 844, 960, 1100]) {
        await b.page.setViewportSize({ width, height: 800 });
        await openComparison(b);
        const got = await comparisonLayout(b.page);
        assert.ok(got.left >= 0 && got.right <= got.screen, `${width}: the window within the screen`);
        assert.deepEqual([got.sideways, got.outside], [false, []], `${width}`);
        const [first, second] = got.charts;
        assert.equal(second.top >= first.bottom, width < 1000, `${width}: the charts one below the other`);
        // The table's last column is reached by scrolling the table alone.
        const last = b.page.getByRole('columnheader', { name: 'Коэффициент замещения, %' });
        await last.scrollIntoViewIfNeeded();
        const box = await last.boundingBox();
        assert.ok(box.x >= 0 && box.x + box.width <= width, `${width}: the last column can be shown`);
      }
      await b.page.setViewportSize(Desktop);
    });

    test('on a short screen the page scrolls to the window\'s caption and to its last button', async () => {
      for (const size of [{ width: 844, height: 390 }, { width: 740, height: 360 }, { width: 640, height: 300 }]) {
        await b.page.setViewportSize(size);
        await b.load();
        await b.page.evaluate(() => window.scrollTo(0, 0));
        const what = `${size.width} × ${size.height}`;
        for (const id of ['FMainCaption', 'Label1', 'Label5', 'Label6']) {
          assert.ok((await b.page.locator(`#${id}`).boundingBox()).y >= 0, `${what}: ${id}`);
        }
        await b.page.locator('#BCalc').scrollIntoViewIfNeeded();
        const calc = await b.page.locator('#BCalc').boundingBox();
        assert.ok(calc.y >= 0 && calc.y + calc.height <= size.height, `${what}: "Размер пенсии"`);
      }
      await b.page.setViewportSize(Desktop);
    });
  });

  test('a spin\'s steps are buttons a screen reader names and presses; held, they repeat', async () => {
    // Its own browser: the page's clock is the test's from the middle on.
    await under(browserName, {}, async (b) => {
      const c = controlsOf(() => b.page);
      await b.load();
      const age = c.spin(Names.age);
      const up = age.getByRole('button', { name: 'Увеличить', exact: true });
      const down = age.getByRole('button', { name: 'Уменьшить', exact: true });
      // A screen reader on a touch screen activates with a click alone, no pointer pressed.
      await up.dispatchEvent('click');
      await up.dispatchEvent('click');
      await down.dispatchEvent('click');
      assert.deepEqual(await c.spinState(Names.age), { now: 31, disabled: false });
      const stop = c.spin(Names.stopAge).getByRole('button', { name: 'Увеличить', exact: true });
      assert.equal(await stop.getAttribute('aria-disabled'), 'true');
      await stop.dispatchEvent('click');
      assert.deepEqual(await c.spinState(Names.stopAge), { now: 60, disabled: true });

      // Held: a step at once, the next after 500 ms, then one each 150 ms; none after the release.
      // The page's clock stopped, then moved by the test alone.
      await b.page.clock.install({ time: 0 });
      await b.page.clock.pauseAt(3_600_000);
      const box = await up.boundingBox();
      await b.page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
      await b.page.mouse.down();
      const now = async () => (await c.spinState(Names.age)).now;
      assert.equal(await now(), 32);
      await b.page.clock.runFor(499);
      assert.equal(await now(), 32);
      await b.page.clock.runFor(1);
      assert.equal(await now(), 33);
      await b.page.clock.runFor(3 * 150);
      assert.equal(await now(), 36);
      await b.page.mouse.up();
      await b.page.clock.runFor(2000);
      assert.equal(await now(), 36, 'the release ends it, and its click adds no step');
    });
  });

  test('under forced colours each variant keeps a cue besides colour and the chosen row stays marked', async () => {
    await under(browserName, { forcedColors: true }, async (b) => {
      await openComparison(b);
      const got = await b.page.evaluate(() => {
        const style = (el) => getComputedStyle(el);
        const rows = [...document.querySelectorAll('#TableVariants tbody tr')];
        const legends = [...document.querySelectorAll('#FCompare .sweep .legend')].filter((l) => l.getClientRects().length);
        return {
          forced: matchMedia('(forced-colors: active)').matches,
          swatches: new Set(rows.map((r) => style(r.querySelector('.swatch')).backgroundColor)).size,
          chosen: rows.map((r) => style(r.querySelector('td')).backgroundColor)
            .map((bg, i, all) => all.filter((other) => other === bg).length === 1 && rows[i].getAttribute('aria-selected') === 'true'),
          legends: legends.map((l) => [...l.querySelectorAll('li')].map((li) => li.textContent)),
          dashes: legends.map((l) => new Set([...l.querySelectorAll('line')].map((line) => line.getAttribute('stroke-dasharray'))).size),
        };
      });
      const names = ['страховой', 'сберегательно-страховой', 'сберегательный', 'страхово-сберегательный'];
      assert.deepEqual(got.forced, true);
      assert.equal(got.swatches, 4, 'four colours in the table');
      assert.deepEqual(got.chosen, [true, false, false, false], 'the chosen row alone in its own colour');
      assert.deepEqual(got.legends.map((items) => items.slice(0, 4)), [names, names], 'a legend under each chart');
      assert.deepEqual(got.dashes, [4, 4], 'a dash of its own to each line');
    });
  });

  test('under a minimum font size the labels and controls grow without overlapping', async () => {
    for (const minimumFont of [0, 12, 16, 20]) {
      await under(browserName, { minimumFont }, async (b) => {
        await b.load();
        const got = await b.page.evaluate(() => {
          // The boxes a person sees: a label's text where it runs, a control's frame.
          const text = (el) => { const r = document.createRange(); r.selectNodeContents(el); return r.getBoundingClientRect(); };
          const boxes = [...document.querySelectorAll('#FMain :is(label, legend, select, button, .spin)')]
            .map((el) => ({ el, box: el.matches('label, legend') ? text(el) : el.getBoundingClientRect() }));
          const name = (el) => el.id || el.textContent.trim().slice(0, 24);
          const meet = (a, b) => a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5;
          const overlaps = [];
          for (const [i, a] of boxes.entries()) {
            for (const b of boxes.slice(i + 1)) {
              if (!a.el.contains(b.el) && !b.el.contains(a.el) && meet(a.box, b.box)) overlaps.push(`${name(a.el)} / ${name(b.el)}`);
            }
          }
          // Each spin's ▲ and ▼ inside its frame.
          const spill = [...document.querySelectorAll('#FMain .spin')].filter((spin) => {
            const frame = spin.getBoundingClientRect();
            return [...spin.querySelectorAll('.steps span')].some((s) => {
              const r = text(s);
              return r.top < frame.top || r.bottom > frame.bottom || r.left < frame.left || r.right > frame.right;
            });
          }).map((spin) => spin.id);
          const size = parseFloat(getComputedStyle(document.getElementById('Label5')).fontSize);
          const tall = document.getElementById('Label5').getBoundingClientRect().height;
          return { overlaps, spill, grown: size > 11 || tall > 13 };
        });
        assert.deepEqual(got, { overlaps: [], spill: [], grown: minimumFont > 11 }, `minimum font ${minimumFont}`);
      });
    }
  });

  test('the browser\'s own print command prints the window on top whole', async () => {
    await under(browserName, {}, async (b) => {
      const c = controlsOf(() => b.page);
      // The text of what the browser prints: Chromium's PDF, Firefox's print to a file.
      const file = join(b.folder, 'printed.pdf');
      const print = async () => {
        if (browserName === 'chromium') {
          writeFileSync(file, await b.page.pdf());
          return pdfText(file);
        }
        rmSync(file, { force: true });
        await b.page.evaluate(() => window.print());
        // Firefox finishes the file after the page's afterprint.
        await b.page.waitForFunction(() => !document.body.classList.contains('printing'));
        while (!(existsSync(file) && readFileSync(file).subarray(-8).toString().includes('%%EOF'))) await b.page.waitForTimeout(50);
        return pdfText(file);
      };
      await b.load();
      const input = await print();
      for (const text of ['Пол участника-вкладчика', 'Гарантированная (4% годовых)', 'Размер пенсии']) assert.ok(input.text.includes(text), text);

      await c.button('Размер пенсии').click();
      const report = (await b.page.$$eval('#RichEdit1 > div', (lines) => lines.map((l) => l.textContent.trim()))).filter(Boolean);
      const result = await print();
      assert.deepEqual(report.filter((line) => !result.text.includes(line)), [], 'every line of the report, the total too');
      assert.ok(report.some((line) => line.startsWith('Общий размер пенсии')));
      assert.equal(result.text.includes('Скопировать ссылку'), false, 'the buttons stay off paper');

      await c.button('Сравнить варианты').click();
      await c.dialog(CompareCaption).locator('.u-wrap').first().waitFor();
      // The table shown, whichever tab is chosen.
      await b.page.getByRole('tab', { name: 'Таблица' }).first().click();
      const comparison = await print();
      const names = ['страховой', 'сберегательно-страховой', 'сберегательный', 'страхово-сберегательный'];
      assert.ok(comparison.text.includes('Коэффициент'));
      // Each in the table and in both charts' legends (a hyphen that breaks a line is dropped).
      const words = comparison.text.replace(/-\s*/g, '').split(/\s+/);
      for (const name of names) assert.ok(words.filter((w) => w === name.replace('-', '')).length >= 3, name);
      assert.ok(comparison.images >= 2, 'both charts');
    });
  });
});

// The text of a PDF file and how many pictures it holds.
function pdfText(file) {
  const text = execFileSync('pdftotext', [file, '-'], { encoding: 'utf8' });
  const images = execFileSync('pdfimages', ['-list', file], { encoding: 'utf8' }).trim().split('\n').length - 2;
  return { text, images };
}
