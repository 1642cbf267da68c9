// The module refuses what no control could hold, with an Error naming the
// control and what it may hold, before anything reaches the engine's tables.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { loadModule } from './paths.mjs';

const m = await loadModule();
const start = m.startControls();
const without = (name) => { const c = { ...start }; delete c[name]; return c; };

test('controls outside their ranges, not whole, NaN or missing are refused by name', () => {
  const cases = [
    [{ ...start, Age: -1000000 }, 'Age: got -1000000, expected a whole number from 16 to 80'],
    [{ ...start, Age: 5 }, 'Age: got 5, expected a whole number from 16 to 80'],
    [{ ...start, Age: NaN }, 'Age: got NaN, expected a whole number from 16 to 80'],
    [{ ...start, Age: 30.5 }, 'Age: got 30.5, expected a whole number from 16 to 80'],
    [{ ...start, Age: '30' }, 'Age: got 30, expected a whole number from 16 to 80'],
    [without('Age'), 'Age: got undefined, expected a whole number from 16 to 80'],
    [{ ...start, PensionAge: 200 }, 'PensionAge: got 200, expected a whole number from 35 to 80'],
    [{ ...start, GuaranteedRateChosen: false, RatePercent: 1000 },
      'RatePercent: got 1000, expected a whole number from 0 to 20'],
    [{ ...start, SalaryThousands: Infinity }, 'SalaryThousands: got Infinity, expected a whole number from 5 to 100'],
    [{ ...start, SexItem: 2 }, 'SexItem: got 2, expected a whole number from 0 to 1'],
    [{ ...start, VariantItem: -1 }, 'VariantItem: got -1, expected a whole number from 0 to 3'],
    [{ ...start, StopAgeEnabled: 1 }, 'StopAgeEnabled: got 1, expected true or false'],
    [without('RateEnabled'), 'RateEnabled: got undefined, expected true or false'],
    [null, 'controls: got null, expected an object'],
  ];
  for (const [controls, message] of cases)
    assert.throws(() => m.calculate(controls), { name: 'Error', message }, message);
});

test('every call that takes controls or a number checks it', () => {
  const bad = { ...start, StopAge: 81 };
  const message = 'StopAge: got 81, expected a whole number from 16 to 80';
  const calls = [
    () => m.printText(bad),
    () => m.compare(bad, 4, false),
    () => m.inputLink(bad),
    () => m.applyRule(bad, m.InputEvent.SexPicked),
    () => m.stepSpin(bad, m.InputSpin.Age, 1),
    () => m.pickItem(bad, m.InputList.Sex, 1),
    () => m.chooseRate(bad, true),
  ];
  for (const call of calls) assert.throws(call, { name: 'Error', message }, String(call));
  const numbers = [
    [() => m.compare(start, 21, false), 'Inflation: got 21, expected a whole number from 0 to 20'],
    [() => m.compare(start, 4, 'yes'), 'today: got yes, expected true or false'],
    [() => m.stepInflation(4, 0.5), /^delta: got 0\.5, expected a whole number from -2147483648 to 2147483647$/],
    [() => m.stepInflation(-1, 1), 'Inflation: got -1, expected a whole number from 0 to 20'],
    [() => m.stepSpin(start, m.InputSpin.Age, NaN), /^delta: got NaN/],
    [() => m.pickItem(start, m.InputList.Sex, 1e10), /^item: got 10000000000/],
    [() => m.chooseRate(start, 0), 'guaranteed: got 0, expected true or false'],
  ];
  for (const [call, message] of numbers) assert.throws(call, { name: 'Error', message }, String(call));
});

test('values within the ranges pass as before, steps of any size are clamped', () => {
  const edges = { ...start, Age: 80, PensionAge: 35, StopAge: 16, SalaryThousands: 100, VariantItem: 3 };
  assert.equal(m.calculate(edges).calculated, false);  // joining after retirement: an input error
  assert.equal(m.stepSpin(start, m.InputSpin.Age, 2147483647).Age, 80);
  assert.equal(m.stepSpin(start, m.InputSpin.Age, -2147483648).Age, 16);
  assert.equal(m.stepInflation(20, 2147483647), 20);
  assert.deepEqual(m.pickItem(start, m.InputList.Sex, 7), start, 'an item the list lacks changes nothing');
  assert.equal(m.inputLink(start), 'age=30&sex=male&variant=0&pension-age=60&stop-age=60&salary=15&growth=0&rate=guaranteed');
});
