// The WebAssembly engine over the touchstone cases gives the native batch's
// checked-in output byte for byte.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { loadModule, root } from './paths.mjs';

const touchstone = join(root, 'cli/tests/touchstone');
const Amounts = ['EmployeeTariff', 'EmployerTariff', 'EmployeeContribution', 'EmployerContribution',
  'EmployeeContributionSum', 'EmployerContributionSum', 'EmployeeReserve', 'EmployerReserve',
  'EmployeeAnnuity', 'EmployerAnnuity', 'EmployeePension', 'EmployerPension', 'TotalPension',
  'PensionGuaranteed'];

// A row of the batch output: the input cells as given, the outcome and the
// amounts. String() writes a double's shortest round-trip digits, as the batch
// does, in the fixed notation these amounts take.
function outputRow(m, names, line) {
  const cells = line.split(',');
  const r = m.resolve(Object.fromEntries(names.map((n, i) => [n, cells[i]])));
  assert.equal(r.error, undefined, line);
  const columns = [line, r.outcome];
  const calculated = r.outcome === 'Calculated';
  for (const a of Amounts) columns.push(calculated && r[a] !== undefined ? String(r[a]) : '');
  return columns.join(',');
}

test('the touchstone cases give the native batch output byte for byte', async () => {
  const m = await loadModule();
  const [header, ...rows] = readFileSync(join(touchstone, 'cases.csv'), 'utf8').trimEnd().split('\n');
  const expected = readFileSync(join(touchstone, 'expected.csv'), 'utf8').split('\n');
  const names = header.split(',');
  let differing = 0;
  rows.forEach((line, n) => {
    const got = outputRow(m, names, line);
    if (got !== expected[n + 1]) {
      differing++;
      if (differing <= 5) console.log(`row ${n + 1}:\n  native ${expected[n + 1]}\n  wasm   ${got}`);
    }
  });
  assert.equal(differing, 0, `${differing} of ${rows.length} rows differ`);
  assert.equal(rows.length + 2, expected.length, 'a row for each case');
});
