// The module's code, compiled by the script at the head of the page while the
// page was read: instantiated here instead of the loader decoding and compiling
// its own copy. Rejects where the browser has no WebAssembly or refused it.
import PensionModule from 'pension-module';

export async function loadModule() {
  if (!window.PensionWasm) throw new Error('WebAssembly is not available');
  const code = await window.PensionWasm;
  return new Promise((resolve, reject) => {
    PensionModule({
      instantiateWasm(imports, receive) {
        WebAssembly.instantiate(code, imports).then((instance) => receive(instance), reject);
        return {};  // the exports come later, through receive
      },
    }).then(resolve, reject);
  });
}
