// The page's controls found by their accessible names, and the inputs set
// through them with the keys, as a user without a mouse does.
export const ResultCaption = 'Результат расчета размера корпоративной пенсии';
export const CompareCaption = 'Сравнение вариантов пенсионной схемы';
export const ProjectionCaption = 'Пенсия по годам';
export const Names = {
  age: 'Возраст присоединения', sex: 'Пол участника-вкладчика', variant: 'Вариант пенсионной схемы',
  pensionAge: 'Возраст выхода на пенсию', untilPension: 'Взносы уплачиваются до выхода на пенсию',
  stopAge: 'Возраст прекращения уплаты взносов', salary: 'Зарплата (тыс. руб./мес.)',
  growthList: 'Моделирование роста зарплаты', growth: 'Индекс роста (% в год)', rate: '% годовых',
};

// `pageOf()`: the page under test at the time of the call.
export function controlsOf(pageOf) {
  const spin = (name) => pageOf().getByRole('spinbutton', { name, exact: true });
  const list = (name) => pageOf().getByRole('combobox', { name, exact: true });
  const radio = (name) => pageOf().getByRole('radio', { name, exact: true });
  const button = (name) => pageOf().getByRole('button', { name, exact: true });
  const dialog = (name) => pageOf().getByRole('dialog', { name, exact: true });

  async function stepTo(name, target) {
    const s = spin(name);
    const now = Number(await s.getAttribute('aria-valuenow'));
    await s.focus();
    for (let i = 0; i < Math.abs(target - now); i++) await pageOf().keyboard.press(target > now ? 'ArrowUp' : 'ArrowDown');
  }

  // A list's item picked with the arrow keys, as a user without a mouse does.
  async function pickTo(name, item) {
    const l = list(name);
    const now = await l.evaluate((s) => s.selectedIndex);
    await l.focus();
    for (let i = 0; i < Math.abs(item - now); i++) await pageOf().keyboard.press(item > now ? 'ArrowDown' : 'ArrowUp');
  }

  async function setInputs(e) {
    await stepTo(Names.age, e.age);
    await pickTo(Names.sex, e.sex);
    await pickTo(Names.variant, e.variant);
    await stepTo(Names.pensionAge, e.pensionAge);
    if (e.stopAge !== e.pensionAge) {
      await pickTo(Names.untilPension, 1);
      await stepTo(Names.stopAge, e.stopAge);
    }
    await stepTo(Names.salary, e.salary);
    if (e.growth) {
      await pickTo(Names.growthList, 0);
      await stepTo(Names.growth, e.growth);
    }
    if (e.rate !== null) {
      await radio('Иная').click();
      await stepTo(Names.rate, e.rate);
    }
  }

  const reportLines = () => pageOf().$$eval('#RichEdit1 > div', (lines) =>
    lines.map((l) => ({ text: l.textContent, bold: l.classList.contains('b'), underline: l.classList.contains('u') })));

  async function spinState(name) {
    const s = spin(name);
    return { now: Number(await s.getAttribute('aria-valuenow')), disabled: (await s.getAttribute('aria-disabled')) === 'true' };
  }

  return { spin, list, radio, button, dialog, stepTo, pickTo, setInputs, reportLines, spinState };
}
