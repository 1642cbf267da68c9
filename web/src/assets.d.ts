// The bundler takes style sheets as imports.
declare module '*.css';

// The module's code, compiled by the script at the head of the page (web/build.mjs).
interface Window { PensionWasm?: Promise<WebAssembly.Module>; }
