// @ts-check
// The comparison window: the variants' table and the two sweeps, each as a
// chart and as a table. Every figure and cell text comes from the module.
import uPlot from 'uplot';
import 'uplot/dist/uPlot.min.css';
import { showDialog } from './dialog.js';
import { makeSpin, onStep, showSpin } from './spin.js';

/** @type {(id: string) => any} */
const $ = (id) => document.getElementById(id);

// One colour per variant, as on the desktop.
const Colours = ['#1f77b4', '#2ca02c', '#d62728', '#9467bd'];

function cell(tag, text) {
  const c = document.createElement(tag);
  c.textContent = text;
  return c;
}

function swatch(variant) {
  const s = document.createElement('span');
  s.className = 'swatch';
  s.style.background = Colours[variant];
  s.setAttribute('aria-hidden', 'true');
  return s;
}

function fillVariants(data) {
  const rows = data.variants.map((cells, v) => {
    const tr = document.createElement('tr');
    const name = cell('th', data.names[v]);
    name.scope = 'row';
    name.prepend(swatch(v));
    tr.append(name, ...cells.map((t) => cell('td', t)));
    // The chosen variant is selected for assistive technology as well as coloured.
    tr.setAttribute('aria-selected', String(v === data.chosen));
    return tr;
  });
  $('TableVariants').tBodies[0].replaceChildren(...rows);
}

function fillSweepTable(table, names, sweep) {
  const head = document.createElement('tr');
  head.append(cell('th', table.dataset.xTitle), ...names.map((n) => cell('th', n)));
  for (const th of /** @type {HTMLCollectionOf<HTMLTableCellElement>} */ (head.children)) th.scope = 'col';
  const body = sweep.cells.map((cells, i) => {
    const tr = document.createElement('tr');
    tr.append(...cells.map((t) => cell('td', t)));
    if (sweep.xs[i] === sweep.chosenX) tr.setAttribute('aria-current', 'true');
    return tr;
  });
  table.replaceChildren(table.createTHead(), table.createTBody());
  table.tHead.append(head);
  table.tBodies[0].append(...body);
}

// `log`: a logarithmic value axis, where equal ratios are equal heights.
function drawChart(panel, names, sweep, xTitle, yTitle, tick, log) {
  const chosen = sweep.xs.map((x, i) =>
    x === sweep.chosenX ? sweep.totals[sweep.chosenVariant][i] : null);
  const series = [{ label: xTitle }];
  names.forEach((name, v) => series.push({
    label: name, stroke: Colours[v], width: v === sweep.chosenVariant ? 3.5 : 1.5, points: { show: false },
  }));
  series.push({
    label: 'Текущий выбор', stroke: '#000', width: 0, fill: Colours[sweep.chosenVariant],
    points: { show: true, size: 12, fill: Colours[sweep.chosenVariant], stroke: '#000' },
  });
  const font = 'condensed 11px Tahoma, "DejaVu Sans Condensed", "Liberation Sans", sans-serif';
  // Whole numbers without grouping, as the desktop's axes write them.
  // A logarithmic axis labels only some of its grid lines.
  const axis = (label) => ({ label, font, labelFont: 'bold ' + font,
    values: (u, ticks) => ticks.map((t) => (t == null ? '' : String(t))) });
  const first = Math.ceil(sweep.xs[0] / tick) * tick;
  const xTicks = [];
  for (let x = first; x <= sweep.xs[sweep.xs.length - 1]; x += tick) xTicks.push(x);
  panel.replaceChildren();
  return new uPlot({
    // As wide as the panel where the screen is narrower than the desktop's window.
    width: Math.min(450, panel.clientWidth || 450), height: 390, series, legend: { show: false }, cursor: { show: false },
    scales: { x: { time: false }, ...(log ? { y: { distr: 3, log: 10 } } : {}) },
    axes: [{ ...axis(xTitle), splits: () => xTicks, size: 28, labelSize: 18 }, { ...axis(yTitle), size: 60, labelFont: 'bold ' + font.replace('11px', '10px') }],
  }, [sweep.xs, ...sweep.totals, chosen], panel);
}

// "График" and "Таблица" as two tabs over one sweep.
function tabs(section) {
  if (section.querySelector('.tabs')) return section.querySelector('.chart');
  const table = section.querySelector('table');
  const chart = document.createElement('div');
  chart.className = 'panel chart';
  chart.setAttribute('role', 'img');
  chart.setAttribute('aria-label', section.getAttribute('aria-label'));
  const tablePanel = document.createElement('div');
  tablePanel.className = 'panel';
  tablePanel.hidden = true;
  // A panel that scrolls is reached by the keyboard too.
  tablePanel.tabIndex = 0;
  tablePanel.append(table);
  const bar = document.createElement('div');
  bar.className = 'tabs';
  bar.setAttribute('role', 'tablist');
  const panels = [chart, tablePanel];
  const buttons = ['График', 'Таблица'].map((title, i) => {
    const b = cell('button', title);
    b.type = 'button';
    b.setAttribute('role', 'tab');
    b.setAttribute('aria-selected', String(i === 0));
    b.addEventListener('click', () => {
      buttons.forEach((o, j) => o.setAttribute('aria-selected', String(i === j)));
      panels.forEach((p, j) => { p.hidden = i !== j; });
    });
    return b;
  });
  bar.append(...buttons);
  section.append(bar, chart, tablePanel);
  return chart;
}

// Headers and titles name today's roubles while those are shown.
function nameMoney(today) {
  for (const el of /** @type {NodeListOf<HTMLElement>} */ ($('FCompare').querySelectorAll('[data-today]'))) {
    el.dataset.nominal ??= el.textContent;
    el.textContent = today ? el.dataset.today : el.dataset.nominal;
  }
}

const charts = new Map();  // section -> its uPlot

/**
 * @param {import('pension-module').PensionModule} m
 * @param {import('pension-module').InputControls} state
 * @param {{ inflation: number, today: boolean }} money
 */
function fill(m, state, money) {
  const data = m.compare(state, money.inflation, money.today);
  nameMoney(money.today);
  fillVariants(data);
  for (const section of /** @type {NodeListOf<HTMLElement>} */ ($('FCompare').querySelectorAll('.sweep'))) {
    const sweep = data[section.dataset.sweep];
    const table = section.querySelector('table');
    const names = data.names.map((n) => n + (money.today ? $('FCompare').dataset.todaySuffix : ''));
    fillSweepTable(table, names, sweep);
    const chart = tabs(section);
    charts.get(section)?.destroy();
    charts.delete(section);
    chart.replaceChildren();
    // In today's roubles the retirement-age totals span a hundredfold: a logarithmic
    // axis keeps the usual ages apart, where every total is positive.
    const log = money.today && section.dataset.logToday !== undefined && sweep.totals.flat().every((t) => t > 0);
    const yTitle = money.today ? section.dataset.yToday + (log ? section.dataset.logToday : '') : section.dataset.yTitle;
    if (sweep.xs.length) {
      charts.set(section, drawChart(chart, names, sweep, table.dataset.xTitle, yTitle, Number(section.dataset.tick), log));
    }
  }
}

const money = { inflation: 0, today: false };
let refill = () => {};

/**
 * Opens as the desktop window does: roubles of the year of retirement, the
 * start-up inflation.
 * @param {import('pension-module').PensionModule} m
 * @param {import('pension-module').InputControls} state
 * @param {import('pension-module').Words} words
 */
export function openComparison(m, state, words) {
  const spin = $('SpinInflation');
  if (!spin.hasAttribute('role')) {
    makeSpin(spin, words.ranges.Inflation);
    onStep(spin, (delta) => {
      money.inflation = m.stepInflation(money.inflation, delta);
      refill();
    });
    $('MoneyNominal').addEventListener('change', () => { money.today = false; refill(); });
    $('MoneyToday').addEventListener('change', () => { money.today = true; refill(); });
  }
  money.inflation = words.startInflation;
  money.today = false;
  $('MoneyNominal').checked = true;
  refill = () => {
    showSpin(spin, money.inflation);
    fill(m, state, money);
  };
  showDialog($('FCompare'));
  refill();
}

$('CompareClose').addEventListener('click', () => $('FCompare').close());
