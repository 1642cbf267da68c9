// @ts-check
// The pension year by year: a chart of the two reserves and of what passes to
// heirs by age, and the table of every age with the pension age's row marked.
// Every title, cell, colour and point text comes from the module.
import uPlot from 'uplot';
import 'uplot/dist/uPlot.min.css';
import { cell } from './cell.js';
import { showDialog } from './dialog.js';

/** @type {(id: string) => any} */
const $ = (id) => document.getElementById(id);

const ChartWidth = 688;  // the window's inner width, where the screen allows
const ChartHeight = 280;
const Dash = [8, 4];
// The shaded area's fill: its line's colour at a quarter.
const shade = (colour) => `${colour}3c`;
const font = 'condensed 11px Tahoma, "DejaVu Sans Condensed", "Liberation Sans", sans-serif';

/** @param {import('pension-module').Projection} data */
function fillTable(data) {
  const head = document.createElement('tr');
  for (const t of data.titles) {
    const th = cell('th', t);
    th.scope = 'col';
    head.append(th);
  }
  $('TableProjection').tHead.replaceChildren(head);
  $('TableProjection').tBodies[0].replaceChildren(...data.cells.map((cells, i) => {
    const tr = document.createElement('tr');
    const age = cell('th', cells[0]);
    age.scope = 'row';
    tr.append(age, ...cells.slice(1).map((t) => cell('td', t)));
    if (data.ages[i] === data.pensionAge) {
      // Marked for a reader who does not see its colours as well.
      tr.setAttribute('aria-current', 'true');
      const mark = cell('span', `, ${data.mark}`);
      mark.className = 'unseen';
      age.append(mark);
    }
    return tr;
  }));
}

/** @param {import('pension-module').Projection} data */
function fillLegend(data) {
  $('ProjectionLegend').replaceChildren(...data.lines.map((line) => {
    const li = cell('li', line.name);
    const sample = document.createElementNS('http://www.w3.org/2000/svg', 'svg');
    sample.setAttribute('width', '28');
    sample.setAttribute('height', '10');
    sample.setAttribute('aria-hidden', 'true');
    sample.innerHTML = line.shaded
      ? `<rect x="0.5" y="0.5" width="27" height="9" fill="${shade(line.colour)}" stroke="${line.colour}"/>`
      : `<line x1="0" y1="5" x2="28" y2="5" stroke="${line.colour}" stroke-width="2"` +
        ` stroke-dasharray="${line.dashed ? Dash.join(' ') : 'none'}"/>`;
    li.prepend(sample);
    return li;
  }));
}

// What the cursor's age names, beside the chart.
function showPoint(data, u) {
  const point = $('ProjectionPoint');
  const i = u.cursor.idx;
  point.hidden = i == null;
  if (i == null) return;
  point.textContent = data.points[i];
  const left = u.valToPos(data.ages[i], 'x') + u.over.offsetLeft;
  const room = u.over.offsetLeft + u.over.clientWidth;
  point.style.left = `${Math.min(left + 8, Math.max(0, room - point.offsetWidth))}px`;
}

/** @param {import('pension-module').Projection} data */
function drawChart(data, panel) {
  const highest = Math.max(1, ...data.lines.flatMap((l) => l.amounts));
  const axis = (label) => ({ label, font, labelFont: 'bold ' + font,
    values: (u, ticks) => ticks.map((t) => (t == null ? '' : String(t))) });
  const width = Math.min(ChartWidth, panel.clientWidth || ChartWidth);
  // Every five years where the labels have room, else every ten or twenty.
  const span = data.ages[data.ages.length - 1] - data.ages[0];
  const step = [5, 10, 20].find((s) => (width - 100) / (span / s) >= 36) ?? 20;
  const ageTicks = [];
  for (let a = Math.ceil(data.ages[0] / step) * step; a <= data.ages[data.ages.length - 1]; a += step) ageTicks.push(a);
  // The shaded area first, so that the lines are drawn over it.
  const lines = [...data.lines.filter((l) => l.shaded), ...data.lines.filter((l) => !l.shaded)];
  panel.replaceChildren();
  return new uPlot({
    width, height: ChartHeight,
    legend: { show: false },
    cursor: { y: false, points: { show: false } },
    series: [{ label: data.ageAxis }, ...lines.map((l) => ({
      label: l.name, stroke: l.colour, width: l.shaded ? 1 : 2, dash: l.dashed ? Dash : [],
      ...(l.shaded ? { fill: shade(l.colour) } : {}), points: { show: false },
    }))],
    scales: { x: { time: false }, y: { range: () => [0, highest * 1.05] } },
    axes: [{ ...axis(data.ageAxis), splits: () => ageTicks, size: 28, labelSize: 18 },
      { ...axis(data.moneyAxis), size: 70 }],
    hooks: {
      setCursor: [(u) => showPoint(data, u)],
      // The pension age's line, named at its top.
      draw: [(u) => {
        const x = Math.round(u.valToPos(data.pensionAge, 'x', true));
        const { ctx, bbox } = u;
        ctx.save();
        ctx.strokeStyle = '#808080';
        ctx.setLineDash([4, 4]);
        ctx.beginPath();
        ctx.moveTo(x, bbox.top);
        ctx.lineTo(x, bbox.top + bbox.height);
        ctx.stroke();
        ctx.fillStyle = '#555';
        ctx.font = font.replace('11px', `${Math.round(11 * devicePixelRatio)}px`);
        ctx.textAlign = 'left';
        ctx.textBaseline = 'top';
        ctx.fillText(data.mark, x + 4 * devicePixelRatio, bbox.top + 2 * devicePixelRatio);
        ctx.restore();
      }],
    },
  }, [data.ages, ...lines.map((l) => l.amounts)], panel);
}

let plot = null;
let shown = null;
// Drawn again to the panel's width when that changes (a phone turned).
const resized = new ResizeObserver(() => {
  const panel = $('ProjectionChart');
  if (!plot || !shown || !panel.clientWidth || Math.min(ChartWidth, panel.clientWidth) === plot.width) return;
  plot.destroy();
  plot = drawChart(shown, panel);
});

/**
 * @param {import('pension-module').PensionModule} m
 * @param {import('pension-module').InputControls} state
 */
export function openProjection(m, state) {
  const data = m.projection(state);
  shown = data;
  $('FProjectionCaption').textContent = data.title;
  $('ProjectionNote').textContent = data.note;
  $('ProjectionChart').setAttribute('aria-label', data.chartName);
  $('ProjectionPoint').hidden = true;
  fillTable(data);
  fillLegend(data);
  showDialog($('FProjection'), $('ProjectionScroll'));
  // The focus on the table would scroll a phone's window past the chart.
  $('FProjection').scrollTop = 0;
  $('ProjectionScroll').scrollTop = 0;
  plot?.destroy();
  plot = data.ages.length ? drawChart(data, $('ProjectionChart')) : null;
  resized.observe($('ProjectionChart'));
}

$('ProjectionClose').addEventListener('click', () => $('FProjection').close());
