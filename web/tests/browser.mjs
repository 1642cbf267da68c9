// Headless Chromium or Firefox (Debian's own, over WebDriver BiDi) on a copy of
// the page alone in an empty folder, opened from disk, with every network
// request refused and every console error kept.
import assert from 'node:assert/strict';
import { chromium, firefox } from 'playwright-core';
import { copyFileSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { page as builtPage } from './paths.mjs';

export const ChromiumArgs = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

// Each browser's own background traffic off; the page's requests are refused below.
const FirefoxPrefs = {
  'network.captive-portal-service.enabled': false, 'network.connectivity-service.enabled': false,
  'app.update.disabledForTesting': true, 'browser.safebrowsing.update.enabled': false,
  'datareporting.policy.dataSubmissionEnabled': false, 'toolkit.telemetry.enabled': false,
  'extensions.update.enabled': false, 'browser.search.update': false,
};

export const Browsers = (process.env.PAGE_BROWSERS ?? 'chromium,firefox').split(',');

export const Desktop = { width: 1100, height: 800 };

// A browser's context under the settings a person may have chosen
// (`settings`: wasm, javaScript false; minimumFont in pixels; forcedColors true;
// colorScheme 'dark'). `folder`: where
// Firefox's print dialog, which would wait for a person, prints to a file
// instead, and Chromium keeps its profile.
async function launch(name, folder, settings) {
  const options = { viewport: Desktop };
  if (name === 'firefox') {
    const pdf = 'print.printer_Mozilla_Save_to_PDF.';
    const browser = await firefox.launch({ channel: 'moz-firefox', executablePath: process.env.FIREFOX ?? '/usr/bin/firefox-esr',
      firefoxUserPrefs: { ...FirefoxPrefs, 'print.always_print_silent': true, 'print.show_print_progress': false,
        print_printer: 'Mozilla Save to PDF', [pdf + 'print_to_file']: true,
        [pdf + 'print_to_filename']: join(folder, 'printed.pdf'),
        ...(settings.wasm === false ? { 'javascript.options.wasm': false } : {}),
        ...(settings.javaScript === false ? { 'javascript.enabled': false } : {}),
        ...(settings.minimumFont ? { 'font.minimum-size.x-cyrillic': settings.minimumFont } : {}),
        // The system's colours over the page's, as under a high-contrast theme.
        ...(settings.forcedColors ? { 'browser.display.document_color_use': 2 } : {}),
        ...(settings.colorScheme === 'dark' ? { 'layout.css.prefers-color-scheme.content-override': 0 } : {}) } });
    return { browser, context: await browser.newContext(options) };
  }
  const root = process.getuid?.() === 0;
  const args = [...ChromiumArgs, ...(root ? ['--no-sandbox'] : []),
    ...(settings.wasm === false ? ['--js-flags=--jitless'] : [])];
  const executablePath = process.env.CHROMIUM ?? '/usr/bin/chromium';
  if (settings.javaScript === false) options.javaScriptEnabled = false;
  if (settings.forcedColors) options.forcedColors = 'active';
  if (settings.colorScheme) options.colorScheme = settings.colorScheme;
  // Chromium's minimum font size is a setting of its profile only.
  if (settings.minimumFont) {
    const profile = join(folder, 'profile');
    mkdirSync(join(profile, 'Default'), { recursive: true });
    writeFileSync(join(profile, 'Default/Preferences'),
      JSON.stringify({ webkit: { webprefs: { minimum_font_size: settings.minimumFont } } }));
    const context = await chromium.launchPersistentContext(profile, { executablePath, args, ...options });
    return { browser: context, context };
  }
  const browser = await chromium.launch({ executablePath, args });
  return { browser, context: await browser.newContext(options) };
}

export async function openBrowser(name = 'chromium', settings = {}) {
  const folder = mkdtempSync(join(tmpdir(), 'pension-page-'));
  const copy = join(folder, 'pension-calculator.html');
  copyFileSync(builtPage, copy);
  const url = pathToFileURL(copy).href;
  const { browser, context } = await launch(name, folder, settings);
  const requests = [];  // everything but the page itself
  const errors = [];
  await context.route('**/*', (route) => {
    if (route.request().url().split('#')[0] === url) return route.continue();
    requests.push(route.request().url());
    return route.abort();
  });
  const page = context.pages()[0] ?? await context.newPage();
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
  return {
    name, page, url, requests, errors, folder,
    // `fragment`: the part of a link after "#".
    async load(fragment) {
      // A new fragment alone would not load the page again.
      if (fragment !== undefined) await page.goto('about:blank');
      await page.goto(fragment === undefined ? url : `${url}#${fragment}`);
      await page.waitForSelector('body[data-ready]');
    },
    async close() {
      await browser.close();
      rmSync(folder, { recursive: true, force: true });
    },
  };
}

// axe-core's findings on the page as it stands, the help page inside its frame
// left out (it is the system's fixed document).
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
export async function axeViolations(page) {
  if (!(await page.evaluate(() => 'axe' in window))) await page.addScriptTag({ content: axeSource });
  return page.evaluate(async () => {
    // @ts-ignore: axe-core, added above
    const result = await window.axe.run(document, { iframes: false, resultTypes: ['violations'] });
    return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  });
}

// Closes the browser after its tests, once nothing left the file and no error
// reached the console over all they did.
export async function closeChecked(b) {
  assert.deepEqual(b.requests, [], 'no request leaves the file');
  assert.deepEqual(b.errors, [], 'no console error');
  await b.close();
}
