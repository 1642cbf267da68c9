// @ts-check
// The comparison window: the variants' table and the two sweeps, each as a
// chart and as a table. Every title, cell text, colour and axis comes from the module.
import uPlot from 'uplot';
import 'uplot/dist/uPlot.min.css';
import { showDialog } from './dialog.js';
import { makeSpin, onStep, showSpin } from './spin.js';

/** @type {(id: string) => any} */
const $ = (id) => document.getElementById(id);

const ChartWidth = 450;  // the desktop window's, where the screen allows

// Where the system forces its own colours, each variant's line keeps a dash
// of its own as well as its colour, and the legend shows both.
const forced = matchMedia('(forced-colors: active)');
const Dashes = [[], [10, 4], [2, 3], [12, 3, 3, 3]];
const dashOf = (v) => (forced.matches ? Dashes[v % Dashes.length] : []);
const Svg = 'http://www.w3.org/2000/svg';

// A line as the chart draws the variant `v`, or the marker of the choice.
function sample(colour, v) {
  const svg = document.createElementNS(Svg, 'svg');
  svg.setAttribute('width', '28');
  svg.setAttribute('height', '10');
  svg.setAttribute('aria-hidden', 'true');
  const mark = document.createElementNS(Svg, v === null ? 'circle' : 'line');
  const at = v === null ? { cx: 14, cy: 5, r: 4, fill: colour, stroke: '#000' }
    : { x1: 0, y1: 5, x2: 28, y2: 5, stroke: colour, 'stroke-width': 2, 'stroke-dasharray': dashOf(v).join(' ') || 'none' };
  for (const [name, value] of Object.entries(at)) mark.setAttribute(name, String(value));
  svg.append(mark);
  return svg;
}

// Names the lines where their colours may not show: on paper, and under forced colours.
function legend(data, sweep) {
  const list = document.createElement('ul');
  list.className = 'legend';
  const item = (mark, name) => {
    const li = cell('li', name);
    li.prepend(mark);
    return li;
  };
  list.append(...data.names.map((name, v) => item(sample(data.colours[v], v), name)),
    item(sample(data.colours[sweep.chosenVariant], null), data.choiceName));
  return list;
}

function cell(tag, text) {
  const c = document.createElement(tag);
  c.textContent = text;
  return c;
}

function swatch(colour) {
  const s = document.createElement('span');
  s.className = 'swatch';
  s.style.background = colour;
  s.setAttribute('aria-hidden', 'true');
  return s;
}

function headRow(titles) {
  const head = document.createElement('tr');
  head.append(...titles.map((t) => cell('th', t)));
  for (const th of /** @type {HTMLCollectionOf<HTMLTableCellElement>} */ (head.children)) th.scope = 'col';
  return head;
}

function fillVariants(data) {
  $('TableVariants').tHead.replaceChildren(headRow(data.titles));
  const rows = data.variants.map((cells, v) => {
    const tr = document.createElement('tr');
    const name = cell('th', data.names[v]);
    name.scope = 'row';
    name.prepend(swatch(data.colours[v]));
    tr.append(name, ...cells.map((t) => cell('td', t)));
    // The chosen variant is selected for assistive technology as well as coloured.
    tr.setAttribute('aria-selected', String(v === data.chosen));
    return tr;
  });
  $('TableVariants').tBodies[0].replaceChildren(...rows);
}

function fillSweepTable(table, sweep) {
  const head = headRow(sweep.titles);
  const body = sweep.cells.map((cells, i) => {
    const tr = document.createElement('tr');
    tr.append(...cells.map((t) => cell('td', t)));
    if (sweep.xs[i] === sweep.chosenX) tr.setAttribute('aria-current', 'true');
    return tr;
  });
  table.replaceChildren(table.createTHead(), table.createTBody());
  table.tHead.replaceChildren(head);  // createTHead gives the old head back
  table.tBodies[0].append(...body);
}

// Each variant's line in its colour, the chosen one wider, the current choice
// marked; the value axis as the module lays it out.
function drawChart(panel, data, sweep) {
  const chosen = sweep.xs.map((x, i) =>
    x === sweep.chosenX ? sweep.totals[sweep.chosenVariant][i] : null);
  const [xTitle, ...names] = sweep.titles;
  const { axis: y, tick } = sweep;
  const series = [{ label: xTitle }];
  names.forEach((name, v) => series.push({
    label: name, stroke: data.colours[v], width: v === sweep.chosenVariant ? data.chosenLineWidth : data.lineWidth, dash: dashOf(v),
    points: { show: false },
  }));
  const colour = data.colours[sweep.chosenVariant];
  series.push({
    label: data.choiceName, stroke: '#000', width: 0, fill: colour,
    points: { show: true, size: data.markerSize, fill: colour, stroke: '#000' },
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
    width: Math.min(ChartWidth, panel.clientWidth || ChartWidth), height: 390, series, legend: { show: false }, cursor: { show: false },
    scales: { x: { time: false }, y: { range: () => [y.from, y.to], ...(y.logarithmic ? { distr: 3, log: 10 } : {}) } },
    axes: [{ ...axis(xTitle), splits: () => xTicks, size: 28, labelSize: 18 },
      { ...axis(y.title), ...(y.logarithmic ? {} : { incrs: [y.step] }), size: 60, labelFont: 'bold ' + font.replace('11px', '10px') }],
  }, [sweep.xs, ...sweep.totals, chosen], panel);
}

// "График" and "Таблица" as two tabs over one sweep, used as tabs are: the
// arrow keys, Home and End move between them and show their panel; Tab goes
// on from the chosen tab to its panel.
function tabs(section) {
  if (section.querySelector('.tabs')) return section.querySelector('.chart');
  const chart = document.createElement('div');
  chart.className = 'panel chart';
  const tablePanel = document.createElement('div');
  tablePanel.className = 'panel';
  tablePanel.hidden = true;
  tablePanel.append(section.querySelector('table'));
  const bar = document.createElement('div');
  bar.className = 'tabs';
  bar.setAttribute('role', 'tablist');
  const panels = [chart, tablePanel];
  const choose = (i) => buttons.forEach((b, j) => {
    b.setAttribute('aria-selected', String(i === j));
    b.tabIndex = i === j ? 0 : -1;
    panels[j].hidden = i !== j;
  });
  const buttons = ['График', 'Таблица'].map((title, i) => {
    const b = cell('button', title);
    b.type = 'button';
    b.id = `${section.id}Tab${i}`;
    b.setAttribute('role', 'tab');
    b.setAttribute('aria-controls', `${section.id}Panel${i}`);
    b.addEventListener('click', () => choose(i));
    return b;
  });
  panels.forEach((p, i) => {
    p.id = `${section.id}Panel${i}`;
    p.setAttribute('role', 'tabpanel');
    // Named by the sweep's heading, which names the money, and the tab.
    p.setAttribute('aria-labelledby', `${section.id}Heading ${buttons[i].id}`);
    p.tabIndex = 0;
  });
  bar.addEventListener('keydown', (e) => {
    const at = buttons.indexOf(/** @type {HTMLButtonElement} */ (e.target));
    const to = { ArrowLeft: at - 1, ArrowRight: at + 1, Home: 0, End: buttons.length - 1 }[e.key];
    if (at < 0 || to === undefined) return;
    e.preventDefault();
    const next = (to + buttons.length) % buttons.length;
    choose(next);
    buttons[next].focus();
  });
  bar.append(...buttons);
  section.append(bar, chart, tablePanel);
  choose(0);
  return chart;
}

// Each chart drawn again to its panel's width when that changes (a phone
// turned, a window resized), as if opened at that size; a hidden panel, of no
// width, keeps its chart until shown.
const charts = new Map();  // chart panel -> { plot: its uPlot, draw: () => a new one }
const resized = new ResizeObserver((entries) => {
  for (const { target } of entries) {
    const chart = charts.get(target);
    const width = target.clientWidth;
    if (!chart || !width || Math.min(ChartWidth, width) === chart.plot.width) continue;
    chart.plot.destroy();
    chart.plot = chart.draw();
  }
});

/**
 * @param {import('pension-module').PensionModule} m
 * @param {import('pension-module').InputControls} state
 * @param {{ inflation: number, today: boolean }} money
 */
function fill(m, state, money) {
  const data = m.compare(state, money.inflation, money.today);
  fillVariants(data);
  for (const section of /** @type {NodeListOf<HTMLElement>} */ ($('FCompare').querySelectorAll('.sweep'))) {
    const sweep = data[section.dataset.sweep];
    section.querySelector('h3').textContent = sweep.name;
    section.querySelector('table').setAttribute('aria-label', sweep.name);
    fillSweepTable(section.querySelector('table'), sweep);
    const panel = tabs(section);
    section.querySelector('.legend')?.remove();
    section.append(legend(data, sweep));
    charts.get(panel)?.plot.destroy();
    charts.delete(panel);
    panel.replaceChildren();
    if (sweep.xs.length) {
      const draw = () => {
        const plot = drawChart(panel, data, sweep);
        plot.root.setAttribute('role', 'img');
        plot.root.setAttribute('aria-label', sweep.name);
        return plot;
      };
      charts.set(panel, { plot: draw(), draw });
      resized.observe(panel);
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

forced.addEventListener('change', () => { if ($('FCompare').open) refill(); });

$('CompareClose').addEventListener('click', () => $('FCompare').close());
