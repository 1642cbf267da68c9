// Where a load of the page spends its time: a Chromium performance trace from
// navigation to the "usable" mark, read on the page's main thread as processor
// time per phase and per trace event (parsing, compilation, evaluation, layout,
// ...) and, inside the scripts, as sampled time per function.
// Usage: node bench/web_timing_trace.mjs PAGE [CPU_THROTTLE] [TOP]
import { copyFileSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromium } from '../web/node_modules/playwright-core/index.mjs';
import { ChromiumArgs } from '../web/tests/browser.mjs';

const [pagePath, throttleArg, topArg] = process.argv.slice(2);
const throttle = Number(throttleArg ?? 1);
const top = Number(topArg ?? 25);
const folder = mkdtempSync(join(tmpdir(), 'pension-trace-'));
const page = join(folder, 'pension-calculator.html');
copyFileSync(pagePath, page);
const url = pathToFileURL(page).href;

const Categories = [
  'devtools.timeline', 'disabled-by-default-devtools.timeline', 'blink', 'blink.user_timing',
  'loading', 'v8', 'v8.execute', 'disabled-by-default-v8.compile', 'v8.wasm',
  'disabled-by-default-v8.wasm.detailed', 'disabled-by-default-v8.cpu_profiler',
];

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
  args: [...ChromiumArgs, ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])],
});
const events = [];
try {
  // One load first, so that the disk and the browser are warm as in the benchmark.
  const warm = await browser.newContext();
  await (await warm.newPage()).goto(url);
  await warm.close();

  const context = await browser.newContext({ viewport: { width: 1100, height: 800 } });
  const p = await context.newPage();
  const cdp = await context.newCDPSession(p);
  if (throttle > 1) await cdp.send('Emulation.setCPUThrottlingRate', { rate: throttle });
  cdp.on('Tracing.dataCollected', ({ value }) => events.push(...value));
  const done = new Promise((resolve) => cdp.once('Tracing.tracingComplete', resolve));
  await cdp.send('Tracing.start', {
    traceConfig: { includedCategories: Categories }, transferMode: 'ReportEvents',
  });
  await p.goto(url);
  await p.waitForSelector('body[data-ready]');
  await p.waitForTimeout(300);
  await cdp.send('Tracing.end');
  await done;
} finally {
  await browser.close();
  rmSync(folder, { recursive: true, force: true });
}

// The page's main thread: the one that parsed it.
const parse = events.find((e) => e.name === 'ParseHTML' && e.args?.beginData?.url === url);
const main = events.filter((e) => e.pid === parse.pid && e.tid === parse.tid);
// The page's navigation, not that of the blank page before it.
const navigation = events.find((e) => e.name === 'navigationStart' && e.args?.data?.documentLoaderURL === url);
const frame = navigation?.args?.frame;
const mark = (name) => events.find((e) => e.name === name && e.pid === parse.pid &&
  (!frame || !e.args?.frame || e.args.frame === frame) && e.ts >= (navigation ?? parse).ts);
const start = (navigation ?? parse).ts;
const usable = mark('usable').ts;
const ms = (us) => (us / 1000).toFixed(1).padStart(7);

// Self processor time per event name between navigation and usable: each
// complete event less the events nested in it.
const spans = [];
const open = [];
for (const e of [...main].sort((a, b) => a.ts - b.ts)) {
  if (e.ph === 'X' && e.dur !== undefined) spans.push({ name: e.name, ts: e.ts, end: e.ts + e.dur, cpu: e.tdur ?? 0 });
  else if (e.ph === 'B') open.push(e);
  else if (e.ph === 'E') {
    const b = open.pop();
    if (b) spans.push({ name: b.name, ts: b.ts, end: e.ts, cpu: (e.tts ?? 0) - (b.tts ?? 0) });
  }
}
spans.sort((a, b) => a.ts - b.ts || b.end - a.end);
const self = new Map();
const stack = [];
// The thread's processor time, which a busy machine stretches less than the wall clock.
let cpu = 0;
const clip = (s) => Math.max(0, Math.min(s.end, usable) - Math.max(s.ts, start));
for (const s of spans) {
  while (stack.length && stack.at(-1).end <= s.ts) stack.pop();
  // Processor time, in proportion to the part of the span inside the window.
  const d = s.end > s.ts ? s.cpu * clip(s) / (s.end - s.ts) : 0;
  if (!stack.length) cpu += d;
  self.set(s.name, (self.get(s.name) ?? 0) + d);
  if (stack.length) {
    const parent = stack.at(-1).name;
    self.set(parent, self.get(parent) - d);
  }
  stack.push(s);
}

console.log(`throttle ${throttle}×; navigation to usable ${ms(usable - start)} ms, ` +
  `main thread's processor time ${ms(cpu)} ms`);
for (const name of ['domContentLoadedEventEnd', 'loadEventEnd', 'firstContentfulPaint']) {
  const e = mark(name);
  if (e) console.log(`  ${name.padEnd(28)} ${ms(e.ts - start)} ms`);
}
// The same, gathered into the phases of a load.
const Phases = [
  ['HTML parsing', /^(ParseHTML|HTMLDocumentParser|HTMLPreloadScanner|TextResourceDecoder|DecodedDataDocumentParser|Document::FinishedParsing)/],
  ['WebAssembly compile/instantiate', /^(wasm\.|v8\.wasm|V8\.Wasm)/i],
  ['script parse/compile', /^(V8\.(Compile|Parse|PreParse|FinalizeBaseline|ScriptCompiler|Deserialize)|v8\.compile|CompileScript)/],
  ['script evaluation', /^(v8\.run|v8\.callFunction|EvaluateScript|FunctionCall|RunMicrotasks|V8\.(Execute|BytecodeBudget|HandleInterrupts|StackGuard|Invoke)|v8\.newInstance|TimerFire|EventDispatch)/],
  ['garbage collection', /(GC|Scavenge|MarkCompact|Sweep)/],
  ['fonts', /Font/],
  ['style, layout, paint', /(Layout|layout|Style|style|recalc|Paint|paint|Shape|CSS|Prepaint|Commit|Layer|Raster)/],
];
const phase = new Map();
for (const [name, t] of self) {
  const p = Phases.find(([, re]) => re.test(name))?.[0] ?? 'other (navigation, frames, tasks)';
  phase.set(p, (phase.get(p) ?? 0) + t);
}
console.log('\nmain thread per phase (processor ms):');
for (const [name, t] of [...phase].sort((a, b) => b[1] - a[1])) console.log(`${ms(t)}  ${name}`);

console.log('\nmain thread, self processor time per trace event (ms):');
for (const [name, t] of [...self].sort((a, b) => b[1] - a[1]).slice(0, top)) {
  if (t >= 300) console.log(`${ms(t)}  ${name}`);
}

// The sampled profile: self time per function, between navigation and usable.
const nodes = new Map();
let time = null;
const perFunction = new Map();
// Samples inside the module's loader, by the function they run under (the names
// are those of an unminified build).
const Buckets = [
  ['base64 decoding', /^(intArrayFromBase64|tryParseAsDataURI|decodeBase64|atob)$/],
  ['embind registration', /^(__embind_|__emval_|_embind_|craftInvokerFunction|createNamedFunction|registerType|whenDependentTypesAreResolved|__wasm_call_ctors|callRuntimeCallbacks)/],
  ['WebAssembly code', /^(wasm-function|\$)/],
];
const perBucket = new Map();
const ancestry = (id) => {
  const names = [];
  for (let n = nodes.get(id); n; n = nodes.get(n.parent)) names.push(n.callFrame.functionName);
  return names;
};
for (const e of events.filter((e) => e.pid === parse.pid && e.name === 'ProfileChunk')) {
  const data = e.args.data;
  for (const n of data.cpuProfile?.nodes ?? []) nodes.set(n.id, n);
  const samples = data.cpuProfile?.samples ?? [];
  const deltas = data.timeDeltas ?? [];
  if (time === null) time = (events.find((x) => x.name === 'Profile' && x.pid === parse.pid && x.id === e.id)?.args.data.startTime) ?? e.ts;
  for (let i = 0; i < samples.length; i++) {
    const before = time;
    time += deltas[i];
    if (before < start || time > usable) continue;
    const f = nodes.get(samples[i])?.callFrame;
    if (!f) continue;
    const within = ancestry(samples[i]);
    const bucket = Buckets.find(([, re]) => within.some((n) => re.test(n)))?.[0] ?? null;
    if (bucket) perBucket.set(bucket, (perBucket.get(bucket) ?? 0) + deltas[i]);
    const key = `${f.functionName || '(anonymous)'} ${f.url?.startsWith('wasm') ? '[wasm]' : f.url ? `[js ${f.lineNumber}:${f.columnNumber}]` : ''}`;
    perFunction.set(key, (perFunction.get(key) ?? 0) + deltas[i]);
  }
}
console.log('\nsampled time under (ms; names from an unminified build):');
for (const [name, t] of perBucket) console.log(`${ms(t)}  ${name}`);
console.log('\nsampled self time per function (ms):');
for (const [name, t] of [...perFunction].sort((a, b) => b[1] - a[1]).slice(0, top)) {
  console.log(`${ms(t)}  ${name}`);
}
