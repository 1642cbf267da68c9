// Bundles the page's script, styles and pictures with the WebAssembly module
// into one HTML file that needs nothing else.
// Usage: node build.mjs MODULE_JS OUTPUT_HTML
import { build } from 'esbuild';
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const [moduleJs, output] = process.argv.slice(2);
if (!moduleJs || !output) {
  console.error('usage: node build.mjs MODULE_JS OUTPUT_HTML');
  process.exit(2);
}

const bundle = await build({
  entryPoints: [join(here, 'src/main.js')],
  bundle: true,
  minify: true,
  write: false,
  format: 'iife',
  platform: 'browser',
  target: ['chrome100', 'firefox100'],
  outdir: 'out',
  alias: { 'pension-module': resolve(moduleJs) },
  // The module's own loader for node, never taken in a browser.
  external: ['fs', 'path', 'crypto', 'url', 'module', 'worker_threads'],
  logLevel: 'warning',
});
const text = (ext) => bundle.outputFiles.find((f) => f.path.endsWith(ext)).text;
// Neither may end the element it is inlined into.
const script = text('.js').replaceAll('</script', '<\\/script');
const style = text('.css').replaceAll('</style', '<\\/style');
// The desktop program's pictures, as data addresses.
const png = (path) => 'data:image/png;base64,' + readFileSync(join(here, '..', path)).toString('base64');

// The module, first thing in the page: compiled while the browser reads the
// rest, src/module.js takes it up. Decoded and compiled at once rather than
// through fetch() and the asynchronous compile, whose hops between threads and
// processes cost more than the little compiling there is (functions compile
// lazily, at their first call); where a browser refuses to compile a module
// this size at once, the asynchronous compile. A browser without WebAssembly
// leaves PensionWasm unset, and the page says so.
const wasm = readFileSync(moduleJs.replace(/\.js$/, '.wasm')).toString('base64');
const compile = `<script>if(window.WebAssembly){const u="${wasm}";` +
  'const b=Uint8Array.fromBase64?Uint8Array.fromBase64(u):Uint8Array.from(atob(u),(c)=>c.charCodeAt(0));' +
  'try{window.PensionWasm=Promise.resolve(new WebAssembly.Module(b))}catch{window.PensionWasm=WebAssembly.compile(b)}}</script>';

const html = readFileSync(join(here, 'index.html'), 'utf8')
  .replace('</head>', () => compile + '\n</head>')
  .replace('/*STYLE*/', () => style)
  .replace('/*ICON*/', () => png('ui/resources/icons/pension-calculator-32.png'))
  .replace('/*PRINTER*/', () => png('ui/resources/printer.png'))
  .replace('/*SCRIPT*/', () => script);
writeFileSync(output, html);
console.log(`${output}: ${Buffer.byteLength(html)} bytes`);
