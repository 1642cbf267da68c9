// Headless Chromium or Firefox (Debian's own, over WebDriver BiDi) on a copy of
// the page alone in an empty folder, opened from disk, with every network
// request refused and every console error kept.
import { chromium, firefox } from 'playwright-core';
import { copyFileSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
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

// `folder`: where Firefox's print dialog, which would wait for a person, prints
// to a file instead.
function launch(name, folder) {
  if (name === 'firefox') {
    const pdf = 'print.printer_Mozilla_Save_to_PDF.';
    return firefox.launch({ channel: 'moz-firefox', executablePath: process.env.FIREFOX ?? '/usr/bin/firefox-esr',
      firefoxUserPrefs: { ...FirefoxPrefs, 'print.always_print_silent': true, 'print.show_print_progress': false,
        print_printer: 'Mozilla Save to PDF', [pdf + 'print_to_file']: true,
        [pdf + 'print_to_filename']: join(folder, 'printed.pdf') } });
  }
  const root = process.getuid?.() === 0;
  return chromium.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    args: [...ChromiumArgs, ...(root ? ['--no-sandbox'] : [])],
  });
}

export const Desktop = { width: 1100, height: 800 };

export async function openBrowser(name = 'chromium') {
  const folder = mkdtempSync(join(tmpdir(), 'pension-page-'));
  const copy = join(folder, 'pension-calculator.html');
  copyFileSync(builtPage, copy);
  const url = pathToFileURL(copy).href;
  const browser = await launch(name, folder);
  const context = await browser.newContext({ viewport: Desktop });
  const requests = [];  // everything but the page itself
  const errors = [];
  await context.route('**/*', (route) => {
    if (route.request().url().split('#')[0] === url) return route.continue();
    requests.push(route.request().url());
    return route.abort();
  });
  const page = await context.newPage();
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
  return {
    name, page, url, requests, errors,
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
