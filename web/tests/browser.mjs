// Headless Chromium on a copy of the page alone in an empty folder, opened from
// disk, with every network request refused and every console error kept.
import { chromium } from 'playwright-core';
import { copyFileSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { page as builtPage } from './paths.mjs';

export const ChromiumArgs = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

export async function openBrowser() {
  const folder = mkdtempSync(join(tmpdir(), 'pension-page-'));
  const copy = join(folder, 'pension-calculator.html');
  copyFileSync(builtPage, copy);
  const url = pathToFileURL(copy).href;
  const root = process.getuid?.() === 0;
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    args: [...ChromiumArgs, ...(root ? ['--no-sandbox'] : [])],
  });
  const context = await browser.newContext({ viewport: { width: 1100, height: 800 } });
  const requests = [];  // everything but the page itself
  const errors = [];
  await context.route('**/*', (route) => {
    if (route.request().url() === url) return route.continue();
    requests.push(route.request().url());
    return route.abort();
  });
  const page = await context.newPage();
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
  return {
    page, url, requests, errors,
    async load() {
      await page.goto(url);
      await page.waitForSelector('body[data-ready]');
    },
    async close() {
      await browser.close();
      rmSync(folder, { recursive: true, force: true });
    },
  };
}
