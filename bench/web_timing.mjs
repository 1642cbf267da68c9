// The page's targets in headless Chromium: its size; navigation to a usable
// "Размер пенсии" against the load of a static page of the same size, as is and
// with the processor throttled 4× (a mid-range phone); a press of "Размер
// пенсии" to the painted report, and of "По годам" to its painted window, in frames.
// Usage: node bench/web_timing.mjs PAGE [RUNS]
import { copyFileSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromium } from '../web/node_modules/playwright-core/index.mjs';
import { ChromiumArgs } from '../web/tests/browser.mjs';

const [pagePath, runsArg] = process.argv.slice(2);
const runs = Number(runsArg ?? 11);
const size = statSync(pagePath).size;
const folder = mkdtempSync(join(tmpdir(), 'pension-bench-'));
const page = join(folder, 'pension-calculator.html');
copyFileSync(pagePath, page);
// The anchor: the same page made static, its scripts kept as inert text, so the
// same bytes are read, parsed, styled and laid out, and nothing runs.
const anchor = join(folder, 'static.html');
const html = readFileSync(pagePath, 'utf8');
writeFileSync(anchor, html.replaceAll('<script>', '<script type="text/plain">'));

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
  args: [...ChromiumArgs, ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])],
});

const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];

async function fresh(fn, throttle = 1) {
  const context = await browser.newContext({ viewport: { width: 1100, height: 800 } });
  try {
    const p = await context.newPage();
    if (throttle > 1) {
      const cdp = await context.newCDPSession(p);
      await cdp.send('Emulation.setCPUThrottlingRate', { rate: throttle });
    }
    return await fn(p);
  } finally { await context.close(); }
}

// Counts frames from a press of the button `name` to the first frame whose
// callbacks find `shown`; that frame is the one painted with it.
async function pressed(p, name, shown) {
  await p.evaluate((shown) => {
    window.pressed = null;
    let count = 0;
    const tick = () => { count++; requestAnimationFrame(tick); };
    requestAnimationFrame(tick);
    document.addEventListener('click', (e) => {
      const at = count;
      const t0 = e.timeStamp;
      const seen = () => {
        if (document.querySelector(shown)) window.pressed = { frames: count - at, ms: performance.now() - t0 };
        else requestAnimationFrame(seen);
      };
      requestAnimationFrame(seen);
    }, { capture: true, once: true });
  }, shown);
  await p.getByRole('button', { name, exact: true }).click();
  await p.waitForFunction(() => window.pressed);
  return p.evaluate(() => window.pressed);
}

const usableAfter = (throttle) => fresh(async (p) => {
  await p.goto(pathToFileURL(page).href);
  await p.waitForSelector('body[data-ready]');
  return p.evaluate(() => performance.getEntriesByName('usable')[0].startTime);
}, throttle);
const staticLoaded = (throttle) => fresh(async (p) => {
  await p.goto(pathToFileURL(anchor).href, { waitUntil: 'load' });
  return p.evaluate(() => performance.getEntriesByType('navigation')[0].loadEventEnd);
}, throttle);

const Slow = 4;

// Each run in a fresh context, so that nothing is cached from the one before;
// page and anchor interleaved, so that a busy moment falls on both.
const usable = [];
const loaded = [];
const usableSlow = [];
const loadedSlow = [];
const frames = [];
const pressMs = [];
const yearsFrames = [];
const yearsMs = [];
for (let i = 0; i < runs + 1; i++) {
  const u = await usableAfter(1);
  const l = await staticLoaded(1);
  const us = await usableAfter(Slow);
  const ls = await staticLoaded(Slow);
  const [press, years] = await fresh(async (p) => {
    await p.goto(pathToFileURL(page).href);
    await p.waitForSelector('body[data-ready]');
    return [await pressed(p, 'Размер пенсии', '#FResult[open] #RichEdit1 > div'),
      await pressed(p, 'По годам', '#FProjection[open] #ProjectionChart canvas')];
  });
  if (i === 0) continue;  // the first of each warms the browser and the disk
  usable.push(u);
  loaded.push(l);
  usableSlow.push(us);
  loadedSlow.push(ls);
  frames.push(press.frames);
  pressMs.push(press.ms);
  yearsFrames.push(years.frames);
  yearsMs.push(years.ms);
}
await browser.close();
rmSync(folder, { recursive: true, force: true });

const kib = (n) => (n / 1024).toFixed(0);
console.log(`file size          ${size} bytes (${kib(size)} KiB; target <= 1 MiB)`);
const ms = (v) => `median ${median(v).toFixed(1)} ms`;
console.log(`usable after       ${ms(usable)} from navigation (${runs} runs)`);
console.log(`static page loaded ${ms(loaded)} from navigation (anchor: the same bytes, its script inert)`);
console.log(`load ratio         ${(median(usable) / median(loaded)).toFixed(2)} (target <= 2)`);
console.log(`at ${Slow}× CPU: usable  ${ms(usableSlow)} from navigation (target <= 1000 ms)`);
console.log(`at ${Slow}× CPU: static  ${ms(loadedSlow)}, ratio ${(median(usableSlow) / median(loadedSlow)).toFixed(2)}`);
console.log(`press to report    median ${median(frames)} frames, ${median(pressMs).toFixed(1)} ms (max ${Math.max(...frames)} frames; target <= 2)`);
console.log(`press to by years  median ${median(yearsFrames)} frames, ${median(yearsMs).toFixed(1)} ms (max ${Math.max(...yearsFrames)} frames; target <= 1)`);
