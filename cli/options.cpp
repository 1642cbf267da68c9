/*
 * Reads the command line into checked options, or prints help, the version or one error line. The
 * parser only collects texts and flags; ParseCommandLine then refuses options that do not go
 * together, and Resolve turns the texts into numbers, a format and the kind of job. Checking stops
 * at the first failure, so the order of the checks decides which message appears. Without options
 * the result carries 0 after help or version and 2 after an error.
 */
#include "cli/options.h"

#include <CLI/CLI.hpp>

#include <array>

#include "batch/batch.h"
#include "engine/inputs.h"
#include "pension/version.h"

namespace pension::cli {
namespace {

using batch::MaxJobs;

// What the parser fills in, still as text. An empty optional means the option was not given, which
// differs from one given with an empty text. The parser holds references to these members, so the
// object must live until parsing is done.
struct RawOptions {
    // The texts of the inputs, in the order of InputField.
    std::array<std::optional<std::string>, std::size(InputDeclarations)> inputs;
    std::optional<std::string> format, batch, jobs, inflation, statements, nameColumn, csvDialect,
        numberColumn, sheet;
    std::vector<std::string> sweeps;
    bool helpPage = false;
    bool compare = false;
    bool projection = false;
    bool overwrite = false;
    bool skipExisting = false;
    bool quiet = false;

    const std::optional<std::string>& Input(InputField field) const {
        // The inflation is kept outside the array, so its field is turned aside before it could
        // serve as an index.
        return field == InputField::Inflation ? inflation : inputs[std::size_t(field)];
    }
};

// The inputs that --sweep may run through, the inflation last.
std::vector<const InputDeclaration*> Sweepable() {
    std::vector<const InputDeclaration*> inputs;
    for (const InputDeclaration& d : InputDeclarations)
        if (d.swept) inputs.push_back(&d);
    if (InflationInput.swept) inputs.push_back(&InflationInput);
    return inputs;
}

// "age, pension-age, ... or inflation"
std::string SweepNames() {
    const auto inputs = Sweepable();
    std::string names;
    for (std::size_t i = 0; i < inputs.size(); ++i)
        names += (i == 0 ? "" : i + 1 == inputs.size() ? " or " : ", ") + std::string(inputs[i]->option);
    return names;
}

// "NAME" or "NAME=FROM:TO"; the range defaults to the input's whole range.
bool ReadSweep(std::string_view text, SweepRange& sweep, std::string& why) {
    const std::size_t eq = text.find('=');
    // Without '=' `eq` is npos and the name is the whole text. For "age=30:40" `eq` is 3, the name
    // "age", the range "30:40" and its colon at 2, which gives FROM 30 and TO 40.
    const std::string_view name = text.substr(0, eq);
    const InputDeclaration* known = nullptr;
    for (const InputDeclaration* d : Sweepable())
        if (name == d->option) known = d;
    if (!known) {
        why = "got \"" + Printable(name) + "\", expected " + SweepNames();
        return false;
    }
    // Starts as the input's whole range; a bare name stops here, and FROM:TO overwrites both ends
    // below.
    sweep = {known->field, known->range.lo, known->range.hi};
    if (eq == std::string_view::npos) return true;
    const std::string_view range = text.substr(eq + 1);
    const std::size_t colon = range.find(':');
    if (colon == std::string_view::npos) {
        why = std::string(name) + ": got \"" + Printable(range) + "\", expected FROM:TO";
        return false;
    }
    // Both ends must lie in the input's own range. TO is read only after FROM has passed, so `why`
    // tells of the first bad end.
    if (!ReadWhole(range.substr(0, colon), known->range, sweep.from, why) ||
        !ReadWhole(range.substr(colon + 1), known->range, sweep.to, why)) {
        why.insert(0, std::string(name) + ": ");
        return false;
    }
    // Equal ends are allowed and give a single value, as in 30:30.
    if (sweep.from > sweep.to) {
        why = std::string(name) + ": FROM " + std::to_string(sweep.from) + " is above TO " +
              std::to_string(sweep.to);
        return false;
    }
    return true;
}

// The format names joined by `between`, the last two by `last`.
std::string FormatList(const char* between, const char* last) {
    // Names a, b, c joined by ", " and " or " give "a, b or c"; with "|" for both they give
    // "a|b|c".
    std::string list;
    for (std::size_t i = 0; i < std::size(FormatNames); ++i)
        list += (i == 0 ? "" : i + 1 == std::size(FormatNames) ? last : between) +
                std::string(FormatNames[i].name);
    return list;
}

// The view points into the caller's string, so that string must outlive it.
std::optional<std::string_view> View(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return std::string_view(*text);
}

std::string OptionName(InputField field) { return std::string("--") + Declared(field).option; }

// Turns the raw texts into inputs; returns the option and reason of the first bad one.
bool Resolve(const RawOptions& raw, CliOptions& o, std::string& option, std::string& why) {
    // Sweeps are kept in the order given, which is their nesting, the first outermost. On each
    // failure in this function `option` must already name the option to blame, because the caller
    // prints it before `why`.
    for (const std::string& text : raw.sweeps) {
        SweepRange sweep;
        option = "--sweep";
        if (!ReadSweep(text, sweep, why)) return false;
        for (const SweepRange& other : o.sweeps)
            if (other.field == sweep.field) {
                why = "the same input twice";
                return false;
            }
        // An input is either fixed or swept, not both. This covers the inflation too, since Input
        // finds it as well.
        if (raw.Input(sweep.field)) {
            why = "cannot be combined with " + OptionName(sweep.field);
            return false;
        }
        o.sweeps.push_back(sweep);
    }
    const std::optional<std::string>& variant = raw.Input(InputField::Variant);
    // "all" is no value of the input but a request to a sweep, so it is noted here and its text
    // removed before the inputs are resolved.
    o.allVariants = variant && *variant == "all";
    if (o.allVariants && o.sweeps.empty()) {
        option = OptionName(InputField::Variant);
        why = "all needs --sweep";
        return false;
    }
    // Noted from the raw text, because the resolved inputs hold a stop age whether or not one was
    // given.
    o.stopAgeGiven = raw.Input(InputField::StopAge).has_value();
    // ParseCommandLine has already refused every pair of these modes, so at most one of the tests
    // holds and their order decides nothing.
    o.kind = raw.helpPage        ? JobKind::HelpPage
             : raw.batch         ? JobKind::Batch
             : !o.sweeps.empty() ? JobKind::Sweep
             : raw.compare       ? JobKind::Comparison
             : raw.projection    ? JobKind::Projection
                                 : JobKind::Calculation;
    const bool compare = o.kind == JobKind::Comparison;
    InputTexts texts;
    for (const InputDeclaration& d : InputDeclarations) texts[d.field] = View(raw.Input(d.field));
    // ResolveInputs must not see the word "all"; the variant is passed as not given instead.
    if (o.allVariants) texts[InputField::Variant].reset();
    InputError error;
    if (!ResolveInputs(texts, o.inputs, error)) {
        option = OptionName(error.field);
        why = std::move(error.why);
        return false;
    }
    // Without --format the format keeps the initial value of CliOptions, unless a sweep changes it
    // below.
    if (raw.format) {
        const FormatName* known = nullptr;
        for (const FormatName& f : FormatNames)
            if (*raw.format == f.name) known = &f;
        if (!known) {
            option = "--format";
            why = "got \"" + Printable(*raw.format) + "\", expected " + FormatList(", ", " or ");
            return false;
        }
        o.format = known->format;
    }
    const bool table = o.format == OutputFormat::Csv || o.format == OutputFormat::Xlsx;
    // The checks from here to the inflation's range all blame --format, so a new check among them
    // that concerns another option must set `option` itself.
    option = "--format";
    if (!o.sweeps.empty()) {
        if (raw.format && !table) {
            why = "--sweep writes csv or xlsx";
            return false;
        }
        // A sweep writes tables only, so without --format it takes csv. This comes before
        // `printable` is worked out from the format.
        if (!raw.format) o.format = OutputFormat::Csv;
    }
    const bool printable = o.format == OutputFormat::Html || o.format == OutputFormat::Pdf;
    if ((compare || raw.projection) && printable) {
        why = std::string(compare ? "--compare" : "--projection") + " writes text, json, csv or xlsx";
        return false;
    }
    // What remains to be refused is a single calculation: the help page has already been refused
    // together with --format.
    if (o.format == OutputFormat::Xlsx && !compare && !raw.projection && o.sweeps.empty() &&
        !raw.batch) {
        why = "xlsx needs --batch, --compare, --projection or --sweep";
        return false;
    }
    if (raw.inflation && printable) {
        why = "the printable report has no today's roubles; --inflation needs text, json or csv";
        return false;
    }
    if (raw.inflation) {
        int inflation = 0;
        if (!ReadWhole(*raw.inflation, InflationRange, inflation, why)) {
            option = "--inflation";
            return false;
        }
        o.inflation = inflation;
    }
    if (raw.jobs) {
        int jobs = 0;
        // The lower bound of 1 also keeps a negative number from reaching the cast to unsigned.
        if (!ReadWhole(*raw.jobs, InputRange{1, int(MaxJobs)}, jobs, why)) {
            option = "--jobs";
            return false;
        }
        o.jobs = unsigned(jobs);
    }
    // Tests raw.format first, so a batch without --format passes whatever the initial format is.
    // `option` still says --format here, as the inflation and the jobs change it only when they
    // fail.
    if (raw.batch && raw.format && !table && o.format != OutputFormat::Pdf) {
        why = "--batch writes csv, xlsx or pdf";
        return false;
    }
    if (raw.csvDialect) {
        option = "--csv-dialect";
        if (*raw.csvDialect != "excel" && *raw.csvDialect != "plain") {
            why = "got \"" + Printable(*raw.csvDialect) + "\", expected excel or plain";
            return false;
        }
        // "plain" changes nothing: it names the default.
        if (*raw.csvDialect == "excel") o.table = staff::TableFormat::ExcelCsv;
    }
    // Set after the dialect, so xlsx wins when --csv-dialect excel is given too.
    if (o.format == OutputFormat::Xlsx) o.table = staff::TableFormat::Xlsx;
    // The rest is handed on as given; files, columns and sheets are not looked up here.
    o.batch = raw.batch;
    o.statements = raw.statements;
    o.nameColumn = raw.nameColumn;
    o.numberColumn = raw.numberColumn;
    o.sheet = raw.sheet;
    o.overwrite = raw.overwrite;
    o.skipExisting = raw.skipExisting;
    o.quiet = raw.quiet;
    return true;
}

}  // namespace

// The reverse of the lookup in Resolve, over the same table; a format missing from the table gives
// "?".
const char* NameOf(OutputFormat format) {
    for (const FormatName& f : FormatNames)
        if (f.format == format) return f.name;
    return "?";
}

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                                   std::ostream& err) {
    CLI::App app{"Estimates the monthly corporate pension, as the calculator window does.",
                 "pension-calc"};
    app.set_version_flag("--version", "pension-calc " PENSION_VERSION);
    RawOptions raw;
    // The options of one calculation, which a help page or a batch does without.
    std::vector<CLI::Option*> calc;
    // The options enter `calc` in the order of the declarations, and the variant is fetched below
    // by its InputField number. Both orders must therefore agree, and nothing may be put in `calc`
    // before this loop.
    for (const InputDeclaration& d : InputDeclarations) {
        CLI::Option* opt =
            app.add_option(std::string("--") + d.option, raw.inputs[std::size_t(d.field)], OptionHelp(d));
        switch (d.kind) {
        case InputKind::Whole: opt->type_name("N"); break;
        case InputKind::Word: opt->type_name(WordsText(d, "|")); break;
        case InputKind::WholeOrWord: opt->type_name("N|" + WordsText(d, "|")); break;
        }
        calc.push_back(opt);
    }
    CLI::Option* variant = calc[std::size_t(InputField::Variant)];
    // Replaces the placeholder set in the loop, because "all" is accepted by Resolve and not
    // declared as a word of the input.
    variant->type_name("N|all");
    CLI::Option* format = app.add_option(
        "--format", raw.format,
        FormatList(", ", " or ") + "; pdf is A4, csv and xlsx have the batch output's columns");
    CLI::Option* inflation = app.add_option(std::string("--") + InflationInput.option, raw.inflation,
                                            OptionHelp(InflationInput));
    inflation->type_name("N");
    // Being in `calc` makes these two clash with --help-page and --batch as the inputs do; the
    // format's exception for a batch is made at the check.
    calc.push_back(format);
    calc.push_back(inflation);
    app.add_option("--csv-dialect", raw.csvDialect,
                   "excel: csv as a Russian Excel reads it (UTF-8 with its mark, semicolons, "
                   "decimal commas, CRLF); plain (default): commas and points")
        ->type_name("excel|plain");
    CLI::Option* batch =
        app.add_option("--batch", raw.batch, "CSV of calculations, FILE or - for stdin");
    CLI::Option* compare =
        app.add_flag("--compare", raw.compare, "the four variants of the same inputs");
    CLI::Option* projection = app.add_flag(
        "--projection", raw.projection,
        "the calculation year by year from the age of joining to 99: pay, contributions, "
        "reserves, what passes to heirs, pension");
    CLI::Option* sweep = app.add_option("--sweep", raw.sweeps,
                                        "one row per value of an input, as CSV; repeatable, the "
                                        "first outermost; NAME is " + SweepNames() +
                                            " (default range: all of it); "
                                            "with --variant all every variant, innermost");
    // An option bound to a vector would otherwise take several words after it. Now each --sweep
    // takes one, and more inputs need the option repeated.
    sweep->type_name("NAME[=FROM:TO]")->allow_extra_args(false);
    CLI::Option* jobs = app.add_option("--jobs", raw.jobs,
                                       "threads for --batch and --sweep, 1-" +
                                           std::to_string(MaxJobs) + " (default one per core)");
    jobs->type_name("N");
    CLI::Option* statements = app.add_option(
        "--statements", raw.statements,
        "with --batch: a PDF statement for each calculated row into DIR (made if missing); "
        "the CSV to stdout names each row's file in a last column, statement");
    statements->type_name("DIR");
    CLI::Option* nameColumn = app.add_option(
        "--name-column", raw.nameColumn,
        "the column whose value names each statement's file (default the line number) and "
        "heads its page, with the date; with --format pdf heads each page");
    nameColumn->type_name("COLUMN");
    CLI::Option* numberColumn = app.add_option(
        "--number-column", raw.numberColumn,
        "the column of the staff number, on each page's heading after the name");
    numberColumn->type_name("COLUMN");
    CLI::Option* overwrite = app.add_flag(
        "--overwrite", raw.overwrite, "a statement replaces a file of its name (else: an error)");
    CLI::Option* skipExisting = app.add_flag(
        "--skip-existing", raw.skipExisting,
        "a file of a statement's name is kept, no error: finishes a run that was stopped");
    CLI::Option* sheet = app.add_option(
        "--sheet", raw.sheet,
        "the sheet of a workbook to read (default the first whose header has the input columns)");
    sheet->type_name("NAME");
    app.add_flag("--quiet", raw.quiet, "no progress line on a terminal");
    CLI::Option* helpPage = app.add_flag("--help-page", raw.helpPage, "write phelp.html to stdout");
    format->type_name(FormatList("|", "|"));
    batch->type_name("FILE|-");

    // Help and version arrive as exceptions derived from ParseError, so their handlers must stand
    // before the general one; otherwise asking for help would end as an error with 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return {std::nullopt, 0};
    } catch (const CLI::CallForVersion& e) {
        out << e.what() << '\n';
        return {std::nullopt, 0};
    } catch (const CLI::ParseError& e) {
        // The parser's messages quote the arguments; long ones are cut further on.
        err << "pension-calc: " << Printable(e.what(), 200) << '\n';
        return {std::nullopt, 2};
    }

    // Checked here rather than by the parser, whose help would list every pair.
    auto clash = [&](CLI::Option* whole, CLI::Option* other) {
        // Counts whether the options were given, not what they were set to. Returns true after
        // printing, so the caller has only to leave.
        if (!whole->count() || !other->count()) return false;
        err << "pension-calc: " << whole->get_name() << " cannot be combined with "
            << other->get_name() << '\n';
        return true;
    };
    // The modes exclude one another, and --compare also excludes --variant, since it runs through
    // the variants itself. The first clashing pair is reported and the rest are not looked at.
    for (auto [a, b] : {std::pair{helpPage, batch}, {compare, helpPage}, {compare, batch},
                        {compare, sweep}, {compare, variant}, {sweep, helpPage}, {sweep, batch},
                        {projection, helpPage}, {projection, batch}, {projection, compare},
                        {projection, sweep}})
        if (clash(a, b)) return {std::nullopt, 2};
    // With --batch FILE --age 40 the message is that --batch cannot be combined with --age.
    for (CLI::Option* whole : {helpPage, batch})
        for (CLI::Option* opt : calc)
            // A batch may be written as one PDF; its format is checked below.
            if (!(whole == batch && opt == format) && clash(whole, opt)) return {std::nullopt, 2};
    if (clash(statements, format) || clash(overwrite, skipExisting)) return {std::nullopt, 2};
    // One-sided, unlike `clash`: `opt` requires `needed`, but `needed` may stand alone.
    auto needs = [&](CLI::Option* opt, CLI::Option* needed) {
        if (!opt->count() || needed->count()) return false;
        err << "pension-calc: " << opt->get_name() << " needs " << needed->get_name() << '\n';
        return true;
    };
    // --number-column asks only for --name-column here; what that one needs in turn is checked
    // next, so both end up tied to statements or a PDF.
    if (needs(statements, batch) || needs(overwrite, statements) ||
        needs(skipExisting, statements) || needs(numberColumn, nameColumn) || needs(sheet, batch))
        return {std::nullopt, 2};
    // A name heads the pages of statements or of one PDF.
    if (nameColumn->count() && !statements->count() && !(batch->count() && raw.format == "pdf")) {
        // The format was compared as raw text because Resolve, which turns it into a value, has
        // not run yet.
        err << "pension-calc: --name-column needs --statements or --format pdf\n";
        return {std::nullopt, 2};
    }
    // Either of the two will do, which `needs` with its single required option cannot express.
    if (jobs->count() && !batch->count() && !sweep->count()) {
        err << "pension-calc: --jobs needs --batch or --sweep\n";
        return {std::nullopt, 2};
    }

    CliOptions options;
    std::string option, why;
    // Runs last, on a set of options known to go together. A failure reads like "pension-calc:
    // --jobs: " and the reason.
    if (!Resolve(raw, options, option, why)) {
        err << "pension-calc: " << option << ": " << why << '\n';
        return {std::nullopt, 2};
    }
    return {std::move(options), 0};
}

}  // namespace pension::cli
