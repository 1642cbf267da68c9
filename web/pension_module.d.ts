// The WebAssembly module that bindings.cpp makes: what the page and its tests
// may call. Every call takes what it needs and keeps nothing for the next one.
// A control outside its range, not a whole number or not a boolean, NaN or
// missing makes a call throw an Error naming the control and what it may hold.

/** An enum value bound by name: compare with the module's own, e.g. `m.StyleOp.AddBold`. */
export interface EnumValue<Name extends string> {
  readonly value: number;
  readonly constructor: { readonly name: string };
  readonly __name?: Name;
}

type Enum<Names extends string> = { readonly [N in Names]: EnumValue<N> };

export type InputEventName = 'SexPicked' | 'UntilPensionPicked' | 'PensionAgeChanged' | 'GrowthPicked' |
  'GuaranteedRateSelected' | 'OtherRateFocused';
export type InputSpinName = 'Age' | 'PensionAge' | 'StopAge' | 'Salary' | 'Growth' | 'Rate';
export type InputListName = 'Sex' | 'Variant' | 'UntilPension' | 'Growth';
export type StyleOpName = 'None' | 'Reset' | 'AddBold' | 'AddBoldUnderline';

/** What the input window's controls show. */
export interface InputControls {
  Age: number;
  SexItem: number;
  VariantItem: number;
  PensionAge: number;
  UntilPensionItem: number;
  StopAge: number;
  StopAgeEnabled: boolean;
  SalaryThousands: number;
  GrowthItem: number;
  GrowthPercent: number;
  GrowthEnabled: boolean;
  GuaranteedRateChosen: boolean;
  RatePercent: number;
  RateEnabled: boolean;
}

export interface Range { lo: number; hi: number; }

/** The lists' items and the spins' ranges. */
export interface Words {
  sex: string[];
  variants: string[];
  yesNo: string[];
  ranges: Record<InputSpinName | 'Inflation', Range>;
  startInflation: number;
}

export interface ReportRow { op: EnumValue<StyleOpName>; text: string; }
export interface Calculation { rows: ReportRow[]; calculated: boolean; }

/** The value axis of a chart in the money shown. */
export interface PensionAxis {
  title: string;
  logarithmic: boolean;
  from: number;
  to: number;
  /** Between grid lines on a linear axis. */
  step: number;
}

/** A sweep: its x values, each variant's totals, the table's cells and the chosen point. */
export interface Sweep {
  /** The chart's heading in the money shown. */
  name: string;
  /** The table's head: the argument, then each variant. */
  titles: string[];
  /** Between the argument's labels. */
  tick: number;
  xs: number[];
  totals: number[][];
  cells: string[][];
  chosenX: number;
  chosenVariant: number;
  /** Absent when the sweep has no point. */
  axis?: PensionAxis;
}

export interface Comparison {
  /** The columns' titles in the money shown. */
  titles: string[];
  names: string[];
  /** Each variant's cells in the table's formats; none after an input error. */
  variants: string[][];
  chosen: number;
  /** One CSS colour per variant, for its line and its swatch. */
  colours: string[];
  lineWidth: number;
  chosenLineWidth: number;
  markerSize: number;
  /** The name of the marked current choice. */
  choiceName: string;
  byAge: Sweep;
  byRate: Sweep;
}

/** A line of the projection's chart: each age's amount. */
export interface ProjectionLine {
  name: string;
  colour: string;
  amounts: number[];
  /** Drawn as a shaded area below the lines. */
  shaded: boolean;
  dashed: boolean;
}

/** The pension year by year, as the desktop's window shows it; no rows after an input error. */
export interface Projection {
  title: string;
  /** What the window says of its money and reserves. */
  note: string;
  chartName: string;
  titles: string[];
  /** A row an age in the table's formats. */
  cells: string[][];
  pensionAge: number;
  /** What marks the pension age's row. */
  mark: string;
  ages: number[];
  /** What pointing at each age names, its lines separated by "\n". */
  points: string[];
  lines: ProjectionLine[];
  ageAxis: string;
  moneyAxis: string;
}

export interface LinkReading {
  controls: InputControls;
  /** The link gave the inputs. */
  taken: boolean;
  /** Not taken: one line saying what was ignored; empty where there was no fragment. */
  ignored: string;
}

/** Texts as pension-calc's batch reads them; an absent or empty one takes its default. */
export type InputTextsRow = Partial<Record<'age' | 'sex' | 'variant' | 'pension_age' | 'stop_age' | 'salary' |
  'growth' | 'rate', string>>;
/** One fresh calculation for the tests: the error, or the outcome and the record's amounts. */
export type Resolved = { error: string } | ({ outcome: 'Calculated' | 'JoinAgeError' | 'StopAgeError' } &
  Record<string, number | string>);

export interface PensionModule {
  InputEvent: Enum<InputEventName>;
  InputSpin: Enum<InputSpinName>;
  InputList: Enum<InputListName>;
  StyleOp: Enum<StyleOpName>;

  /** The window's start-up state. */
  startControls(): InputControls;
  applyRule(c: InputControls, event: EnumValue<InputEventName>): InputControls;
  stepSpin(c: InputControls, spin: EnumValue<InputSpinName>, delta: number): InputControls;
  /** The user's pick of a list's item, with its rule. */
  pickItem(c: InputControls, list: EnumValue<InputListName>, item: number): InputControls;
  /** A click on a rate button: the guaranteed rate or another. */
  chooseRate(c: InputControls, guaranteed: boolean): InputControls;
  words(): Words;
  calculate(c: InputControls): Calculation;
  /** The printable report of the controls' calculation, as text. */
  printText(c: InputControls): string;
  helpText(): string;
  compare(c: InputControls, inflationPercent: number, today: boolean): Comparison;
  stepInflation(percent: number, delta: number): number;
  projection(c: InputControls): Projection;
  /** The fragment of a link that carries the controls' inputs. */
  inputLink(c: InputControls): string;
  readInputLink(fragment: string): LinkReading;
  /** Only in the tests' build of the module (pension_module), not the page's. */
  resolve?(texts: InputTextsRow): Resolved;
}

/** What the page may give the factory: the module's code instantiated its own way. */
export interface ModuleOverrides {
  instantiateWasm?(imports: WebAssembly.Imports,
                   receive: (instance: WebAssembly.Instance) => void): object;
}

declare function PensionModuleFactory(overrides?: ModuleOverrides): Promise<PensionModule>;
export default PensionModuleFactory;
