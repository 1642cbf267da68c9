/*
 * Turns a command line into CliOptions, or into a message and an exit code. CLI11 leaves the
 * values as texts in RawOptions; ParseCommandLine then refuses options that do not go together,
 * and Resolve reads the texts and checks the rules that depend on their values. Each stage stops
 * at the first failure, told in one line on `err`. The tables indexed by InputField tie an input
 * to its option name and its raw text, so they must keep that enum's order.
 */
#include "cli/options.h"

#include <CLI/CLI.hpp>

#include "cli/batch.h"
#include "engine/inputs.h"
#include "pension/version.h"

namespace pension::cli {
namespace {

// In the order of InputField.
constexpr const char* OptionNames[] = {"--age",     "--sex",    "--variant", "--pension-age",
                                       "--stop-age", "--salary", "--growth",  "--rate"};

// The values as typed. An empty optional means the option was not given, which the checks in
// Resolve must tell apart from a value that equals the default.
struct RawOptions {
    std::optional<std::string> age, sex, variant, pensionAge, stopAge, salary, growth, rate,
        format, batch, jobs, inflation, statements, nameColumn, csvDialect;
    std::vector<std::string> sweeps;
    bool helpPage = false;
    bool compare = false;
    bool overwrite = false;
    bool quiet = false;
};

// The option texts in the order of InputField.
constexpr std::optional<std::string> RawOptions::*InputMembers[] = {
    &RawOptions::age,     &RawOptions::sex,    &RawOptions::variant, &RawOptions::pensionAge,
    &RawOptions::stopAge, &RawOptions::salary, &RawOptions::growth,  &RawOptions::rate};

struct SweepName {
    const char* name;
    std::optional<InputField> field;  // empty: the inflation
    InputRange range;
};

// The names `--sweep` accepts, each with the range that serves both as its default and as the
// limit for FROM and TO.
constexpr SweepName SweepNames[] = {
    {"age", InputField::Age, AgeRange},          {"pension-age", InputField::PensionAge, PensionAgeRange},
    {"stop-age", InputField::StopAge, StopAgeRange}, {"salary", InputField::Salary, SalaryRange},
    {"growth", InputField::Growth, GrowthRange}, {"rate", InputField::Rate, RateRange},
    {"inflation", std::nullopt, InflationRange},
};

// "NAME" or "NAME=FROM:TO"; the range defaults to the input's whole range.
bool ReadSweep(std::string_view text, SweepRange& sweep, std::string& why) {
    // Without "=" the position is npos, and substr then takes the whole text as the name.
    const std::size_t eq = text.find('=');
    const std::string_view name = text.substr(0, eq);
    const SweepName* known = nullptr;
    for (const SweepName& n : SweepNames)
        if (name == n.name) known = &n;
    if (!known) {
        why = "got \"" + Printable(name) +
              "\", expected age, pension-age, stop-age, salary, growth, rate or inflation";
        return false;
    }
    // The whole range goes in first, so a bare name is finished here: "age" sweeps all of
    // AgeRange. FROM and TO replace it below.
    sweep = {known->field, known->range.lo, known->range.hi};
    if (eq == std::string_view::npos) return true;
    const std::string_view range = text.substr(eq + 1);
    const std::size_t colon = range.find(':');
    if (colon == std::string_view::npos) {
        why = std::string(name) + ": got \"" + Printable(range) + "\", expected FROM:TO";
        return false;
    }
    // TO is read only when FROM was good, so `why` tells of the first bad end; the input's name is
    // then put in front of it.
    if (!ReadWhole(range.substr(0, colon), known->range, sweep.from, why) ||
        !ReadWhole(range.substr(colon + 1), known->range, sweep.to, why)) {
        why.insert(0, std::string(name) + ": ");
        return false;
    }
    // Equal ends are allowed and sweep a single value.
    if (sweep.from > sweep.to) {
        why = std::string(name) + ": FROM " + std::to_string(sweep.from) + " is above TO " +
              std::to_string(sweep.to);
        return false;
    }
    return true;
}

std::string Span(InputRange range) {
    return std::to_string(range.lo) + "-" + std::to_string(range.hi);
}

// The format names joined by `between`, the last two by `last`.
std::string FormatList(const char* between, const char* last) {
    // With ", " and " or ", three names a, b and c would give "a, b or c"; with "|" for both,
    // "a|b|c".
    std::string list;
    for (std::size_t i = 0; i < std::size(FormatNames); ++i)
        list += (i == 0 ? "" : i + 1 == std::size(FormatNames) ? last : between) +
                std::string(FormatNames[i].name);
    return list;
}

std::string Default(int value) { return " (default " + std::to_string(value) + ")"; }

// The view points into the given string, so the raw options must stay alive and unchanged while it
// is used.
std::optional<std::string_view> View(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return std::string_view(*text);
}

// Turns the raw texts into inputs; returns the option and reason of the first bad one.
bool Resolve(const RawOptions& raw, CliOptions& o, std::string& option, std::string& why) {
    // Sweeps come first because the checks on the variant and the format below ask whether there
    // are any.
    for (const std::string& text : raw.sweeps) {
        SweepRange sweep;
        option = "--sweep";
        if (!ReadSweep(text, sweep, why)) return false;
        // An inflation sweep has an empty field, and two empty optionals compare equal, so a
        // second inflation sweep is caught here as well.
        for (const SweepRange& other : o.sweeps)
            if (other.field == sweep.field) {
                why = "the same input twice";
                return false;
            }
        // A swept input takes its values from the sweep, so a fixed value for it is refused:
        // "--sweep age" with "--age 30" fails.
        const bool given = sweep.field
                               ? (raw.*InputMembers[static_cast<int>(*sweep.field)]).has_value()
                               : raw.inflation.has_value();
        if (given) {
            why = "cannot be combined with " +
                  std::string(sweep.field ? OptionNames[static_cast<int>(*sweep.field)]
                                          : "--inflation");
            return false;
        }
        o.sweeps.push_back(sweep);
    }
    // The word "all" is no variant number. It is noted here and kept from ResolveInputs below,
    // which is told that no variant was given.
    o.allVariants = raw.variant && *raw.variant == "all";
    if (o.allVariants && o.sweeps.empty()) {
        option = "--variant";
        why = "all needs --sweep";
        return false;
    }
    // Noted from the raw text, because the resolved inputs hold a stop age whether or not one was
    // typed.
    o.stopAgeGiven = raw.stopAge.has_value();
    o.compare = raw.compare;
    // The texts are matched to the members of InputTexts by position, so their order here matters.
    const InputTexts texts{View(raw.age),    View(raw.sex),
                           o.allVariants ? std::nullopt : View(raw.variant),
                           View(raw.pensionAge), View(raw.stopAge), View(raw.salary),
                           View(raw.growth), View(raw.rate)};
    InputError error;
    if (!ResolveInputs(texts, o.inputs, error)) {
        // The field of the error picks the option to blame, by the order shared with InputField.
        option = OptionNames[static_cast<int>(error.field)];
        why = std::move(error.why);
        return false;
    }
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
    // The failures on format below set only `why` and rely on this name. A check that blames
    // another option must set `option` itself, and only when it fails, or a later message would
    // name the wrong one.
    option = "--format";
    if (!o.sweeps.empty()) {
        // Only a format that was typed can be wrong here; without one, a sweep switches to CSV
        // whatever the default is.
        if (raw.format && !table) {
            why = "--sweep writes csv or xlsx";
            return false;
        }
        if (!raw.format) o.format = OutputFormat::Csv;
    }
    const bool printable = o.format == OutputFormat::Html || o.format == OutputFormat::Pdf;
    if (o.compare && printable) {
        why = "--compare writes text, json, csv or xlsx";
        return false;
    }
    // This has to follow the choice of format for sweeps above, since it looks at the final one.
    if (o.format == OutputFormat::Xlsx && !o.compare && o.sweeps.empty() && !raw.batch) {
        why = "xlsx needs --batch, --compare or --sweep";
        return false;
    }
    // Checked before the number is read, so with html or pdf a bad inflation is reported as a
    // clash with the format.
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
        // The lower limit of 1 keeps zero threads out, and makes the cast to unsigned below
        // lossless.
        if (!ReadWhole(*raw.jobs, InputRange{1, int(MaxJobs)}, jobs, why)) {
            option = "--jobs";
            return false;
        }
        o.jobs = unsigned(jobs);
    }
    // Without a typed format the default passes, even if it is no table. A typed text, json or
    // html is refused.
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
        // Without the option, `excelCsv` keeps the value it started with.
        o.excelCsv = *raw.csvDialect == "excel";
    }
    o.batch = raw.batch;
    o.statements = raw.statements;
    o.nameColumn = raw.nameColumn;
    o.overwrite = raw.overwrite;
    o.quiet = raw.quiet;
    o.helpPage = raw.helpPage;
    return true;
}

}  // namespace

const char* NameOf(OutputFormat format) {
    for (const FormatName& f : FormatNames)
        if (f.format == format) return f.name;
    return "?";
}

// Xlsx takes precedence over the CSV dialect. Any format other than Xlsx gets a CSV kind, so the
// caller has to know that it is writing a table.
staff::TableFormat TableFormatOf(const CliOptions& o) {
    if (o.format == OutputFormat::Xlsx) return staff::TableFormat::Xlsx;
    return o.excelCsv ? staff::TableFormat::ExcelCsv : staff::TableFormat::Csv;
}

// Returns the options with code 0, or no options and the code to exit with: 0 after help or the
// version, 2 for a command line that cannot be used. Help and version go to `out`, complaints to
// `err`. The option handles are kept because the checks after parsing ask them whether they were
// given.
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                                   std::ostream& err) {
    CLI::App app{"Estimates the monthly corporate pension, as the calculator window does.",
                 "pension-calc"};
    app.set_version_flag("--version", "pension-calc " PENSION_VERSION);
    RawOptions raw;
    // The defaults shown in the help come from freshly made inputs, so they follow the engine's
    // start-up values without being repeated here.
    const CalcInputs start;
    const std::string sexes = std::string(SexWords[0]) + " or " + SexWords[1];
    CLI::Option* age =
        app.add_option("--age", raw.age, "age at joining, " + Span(AgeRange) + Default(start.Age));
    CLI::Option* sex =
        app.add_option("--sex", raw.sex, sexes + " (default " + SexWords[start.SexItem] + ")");
    CLI::Option* variant = app.add_option(
        "--variant", raw.variant, "scheme variant " + Span(VariantRange) + Default(start.VariantItem));
    CLI::Option* pensionAge = app.add_option(
        "--pension-age", raw.pensionAge,
        Span(PensionAgeRange) + " (default " + std::to_string(MalePensionAge) + ", " +
            std::to_string(FemalePensionAge) + " for --sex " + SexWords[1] + ")");
    CLI::Option* stopAge = app.add_option(
        "--stop-age", raw.stopAge,
        "age contributions stop, " + Span(StopAgeRange) + " (default the pension age)");
    CLI::Option* salary = app.add_option(
        "--salary", raw.salary,
        "thousand roubles a month, " + Span(SalaryRange) + Default(start.SalaryThousands));
    CLI::Option* growth = app.add_option(
        "--growth", raw.growth,
        "salary growth, % a year, " + Span(GrowthRange) + Default(start.GrowthPercent));
    CLI::Option* rate = app.add_option(
        "--rate", raw.rate, "% a year, " + Span(RateRange) + ", or " + GuaranteedWord + " (the default)");
    CLI::Option* format = app.add_option(
        "--format", raw.format,
        FormatList(", ", " or ") + "; pdf is A4, csv and xlsx have the batch output's columns");
    CLI::Option* inflation = app.add_option(
        "--inflation", raw.inflation,
        "% a year, " + Span(InflationRange) + ": adds the pensions in today's roubles (text, json, csv)");
    // The options of one calculation, which a help page or a batch does without.
    CLI::Option* const calc[] = {age,    sex,    variant, pensionAge, stopAge,
                                 salary, growth, rate,    format,     inflation};
    app.add_option("--csv-dialect", raw.csvDialect,
                   "excel: csv as a Russian Excel reads it (UTF-8 with its mark, semicolons, "
                   "decimal commas, CRLF); plain (default): commas and points")
        ->type_name("excel|plain");
    CLI::Option* batch =
        app.add_option("--batch", raw.batch, "CSV of calculations, FILE or - for stdin");
    CLI::Option* compare =
        app.add_flag("--compare", raw.compare, "the four variants of the same inputs");
    CLI::Option* sweep = app.add_option("--sweep", raw.sweeps,
                                        "one row per value of an input, as CSV; repeatable, the "
                                        "first outermost; NAME is age, pension-age, stop-age, "
                                        "salary, growth, rate or inflation (default range: "
                                        "all of it); "
                                        "with --variant all every variant, innermost");
    // An option stored in a vector would otherwise take the arguments after it as further values.
    // Now each `--sweep` takes one text, and is repeated for more.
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
        "the column whose value names each statement's file (default the line number)");
    nameColumn->type_name("COLUMN");
    CLI::Option* overwrite = app.add_flag(
        "--overwrite", raw.overwrite, "a statement replaces a file of its name (else: an error)");
    app.add_flag("--quiet", raw.quiet, "no progress line on a terminal");
    CLI::Option* helpPage = app.add_flag("--help-page", raw.helpPage, "write phelp.html to stdout");
    // Gives all of them the plain "N" first; the options that take words replace it just below, so
    // this loop must come before those lines.
    for (CLI::Option* opt : calc) opt->type_name("N");
    sex->type_name(std::string(SexWords[0]) + "|" + SexWords[1]);
    variant->type_name("N|all");
    rate->type_name(std::string("N|") + GuaranteedWord);
    format->type_name(FormatList("|", "|"));
    batch->type_name("FILE|-");

    try {
        // Parsing writes into `raw` through the references given above. Help and version requests
        // arrive as exceptions derived from ParseError, so their handlers must stand before the
        // general one.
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
        // count() tells how often an option was given, so the pair clashes only when both were
        // typed.
        if (!whole->count() || !other->count()) return false;
        err << "pension-calc: " << whole->get_name() << " cannot be combined with "
            << other->get_name() << '\n';
        return true;
    };
    // The first pair spells out its type so that the bare braces after it can take the same one.
    // `--compare` refuses `--variant` because it already runs every variant.
    for (auto [a, b] : {std::pair{helpPage, batch}, {compare, helpPage}, {compare, batch},
                        {compare, sweep}, {compare, variant}, {sweep, helpPage}, {sweep, batch}})
        if (clash(a, b)) return {std::nullopt, 2};
    // Batch rows bring their own inputs, and a help page has none, so both refuse the options of a
    // single calculation, `--inflation` included.
    for (CLI::Option* whole : {helpPage, batch})
        for (CLI::Option* opt : calc)
            // A batch may be written as one PDF; its format is checked below.
            if (!(whole == batch && opt == format) && clash(whole, opt)) return {std::nullopt, 2};
    // The loop above lets a format through with `--batch`, so it has to be refused separately
    // here: statements already settle what is written.
    if (clash(statements, format)) return {std::nullopt, 2};
    auto needs = [&](CLI::Option* opt, CLI::Option* needed) {
        if (!opt->count() || needed->count()) return false;
        err << "pension-calc: " << opt->get_name() << " needs " << needed->get_name() << '\n';
        return true;
    };
    // The needs form a chain: `--name-column` and `--overwrite` need `--statements`, which needs
    // `--batch`. With `--overwrite` alone the message therefore asks for `--statements` first.
    if (needs(statements, batch) || needs(nameColumn, statements) || needs(overwrite, statements))
        return {std::nullopt, 2};
    // Either of two options will do here, which `needs` cannot express.
    if (jobs->count() && !batch->count() && !sweep->count()) {
        err << "pension-calc: --jobs needs --batch or --sweep\n";
        return {std::nullopt, 2};
    }

    CliOptions options;
    std::string option, why;
    // Runs after the checks on pairs, so Resolve need not deal with combinations such as
    // `--compare` with `--sweep`. On failure the partly filled `options` are dropped.
    if (!Resolve(raw, options, option, why)) {
        err << "pension-calc: " << option << ": " << why << '\n';
        return {std::nullopt, 2};
    }
    return {std::move(options), 0};
}

}  // namespace pension::cli
