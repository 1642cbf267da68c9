// Where the tests find what they test: the built page and module, and the
// native pension-calc that is their oracle (both overridable for other trees).
import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

export const root = join(dirname(fileURLToPath(import.meta.url)), '../..');
export const build = process.env.PENSION_BUILD_DIR ?? join(root, 'build');
export const page = join(build, 'web/pension-calculator.html');
export const pensionCalc = join(build, 'cli/pension-calc');

export function loadModule() {
  return createRequire(import.meta.url)(join(build, 'web/module/pension_module.js'))();
}

// What pension-calc writes for `args`.
export const native = (args, encoding = 'utf8') => execFileSync(pensionCalc, args.map(String), { encoding });
