// The module's code, compiled by the script at the head of the page while the
// page was read: instantiated here instead of the loader decoding and compiling
// its own copy.
import PensionModule from 'pension-module';

export function loadModule() {
  return PensionModule({
    instantiateWasm(imports, receive) {
      window.PensionWasm.then((code) => WebAssembly.instantiate(code, imports)).then((instance) => receive(instance));
      return {};  // the exports come later, through receive
    },
  });
}
