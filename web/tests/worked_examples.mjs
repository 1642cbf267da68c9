// The calculator's worked examples (testsupport/worked_examples.h) and two
// rejected inputs, as the page's controls and as pension-calc's options.
export const Examples = [
  { what: 'start-up values', age: 30, sex: 0, variant: 0, pensionAge: 60, stopAge: 60, salary: 15, growth: 0, rate: null },
  { what: 'savings, growth, other rate', age: 30, sex: 1, variant: 2, pensionAge: 55, stopAge: 55, salary: 40, growth: 5, rate: 10 },
  { what: 'short period, rate 4 % as other', age: 50, sex: 0, variant: 1, pensionAge: 54, stopAge: 54, salary: 20, growth: 0, rate: 4 },
  { what: 'early stop', age: 45, sex: 0, variant: 3, pensionAge: 60, stopAge: 50, salary: 30, growth: 3, rate: 7 },
];
export const Rejected = [
  { what: 'joining after retirement', age: 61, sex: 0, variant: 0, pensionAge: 60, stopAge: 60, salary: 15, growth: 0, rate: null },
  { what: 'stop after retirement', age: 40, sex: 0, variant: 0, pensionAge: 60, stopAge: 61, salary: 15, growth: 0, rate: null },
];

// The comparison takes every variant: { variant: false } leaves the option out.
export function commandLine(e, { variant = true } = {}) {
  return ['--age', e.age, '--sex', e.sex ? 'female' : 'male', ...(variant ? ['--variant', e.variant] : []),
    '--pension-age', e.pensionAge, '--stop-age', e.stopAge, '--salary', e.salary,
    '--growth', e.growth, '--rate', e.rate ?? 'guaranteed'].map(String);
}
