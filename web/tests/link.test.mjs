// A link that carries the inputs: made by the page in one browser, opened by
// the page in either.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { Browsers, openBrowser, closeChecked } from './browser.mjs';
import { ResultCaption, controlsOf } from './controls.mjs';
import { native } from './paths.mjs';
import { Examples, commandLine } from './worked_examples.mjs';

// pension-calc's options for the example as a link's name=value pairs.
function fragmentOf(e) {
  const args = commandLine(e);
  const pairs = [];
  for (let i = 0; i < args.length; i += 2) pairs.push(`${args[i].slice(2)}=${args[i + 1]}`);
  return pairs.join('&');
}

const report = (page) => page.$$eval('#RichEdit1 > div', (lines) => lines.map((l) => l.textContent + '\n').join(''));

// The fragment of the link the page makes for the example's inputs.
async function makeLink(b, e) {
  const c = controlsOf(() => b.page);
  await b.load();
  await c.setInputs(e);
  await c.button('Размер пенсии').click();
  await c.button('Скопировать ссылку').click();
  const link = b.page.getByRole('textbox', { name: 'Ссылка на расчет' });
  assert.equal(await link.evaluate((t) => t === document.activeElement), true, 'the link is focused to be copied');
  const [address, fragment] = (await link.inputValue()).split('#');
  assert.equal(address, b.url);
  return fragment;
}

async function openLink(b, fragment, e) {
  await b.load(fragment);
  assert.equal(await b.page.getByRole('dialog', { name: ResultCaption, exact: true }).isVisible(), true, e.what);
  assert.equal(await report(b.page), native([...commandLine(e), '--format', 'text']), e.what);
}

for (const browserName of Browsers) describe(browserName, () => {
  let b;
  before(async () => { b = await openBrowser(browserName); });
  after(() => closeChecked(b));

  test('the link holds pension-calc\'s options and opens at the result', async () => {
    assert.equal(await makeLink(b, Examples[1]),
      'age=30&sex=female&variant=2&pension-age=55&stop-age=55&salary=40&growth=5&rate=10');
    for (const e of Examples) await openLink(b, fragmentOf(e), e);
  });

  test('a link with anything wrong opens the start-up state and says in one line what it ignored', async () => {
    const cases = [
      ['age=90&sex=female', 'Ссылка не применена: «age=90» вне допустимых значений (16–80).'],
      ['age=30&colour=red', 'Ссылка не применена: неизвестное имя «colour».'],
      ['rate=guaranteed&rate=5', 'Ссылка не применена: имя «rate» повторено.'],
      ['<img src=x onerror="window.ran=1">', 'Ссылка не применена: неизвестное имя «<img src».'],
      ['<script>window.ran=1</script>', 'Ссылка не применена: неизвестное имя «<script>window.ran».'],
      ['age=3%', 'Ссылка не применена: непонятная часть «age=3%».'],
    ];
    for (const [fragment, note] of cases) {
      await b.load(fragment);
      assert.equal(await b.page.locator('#LinkNote').textContent(), note, fragment);
      assert.equal(await b.page.locator('dialog[open]').count(), 0, fragment);
      assert.equal(await b.page.getByRole('spinbutton', { name: 'Возраст присоединения', exact: true }).getAttribute('aria-valuenow'), '30');
      // Shown as text: no element made of it, nothing of it run.
      assert.equal(await b.page.locator('#LinkNote *').count(), 0, fragment);
      assert.equal(await b.page.evaluate(() => 'ran' in window), false, fragment);
    }
    await b.load();
    assert.equal(await b.page.locator('#LinkNote').isVisible(), false);
  });
});

if (Browsers.length > 1) {
  test('a link made in one browser opens the same calculation in the other', async () => {
    const [one, other] = [await openBrowser(Browsers[0]), await openBrowser(Browsers[1])];
    try {
      await openLink(other, await makeLink(one, Examples[3]), Examples[3]);
      await openLink(one, await makeLink(other, Examples[2]), Examples[2]);
    } finally {
      await one.close();
      await other.close();
    }
  });
}
