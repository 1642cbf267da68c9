#include "cli/options.h"

#include <CLI/CLI.hpp>

#include "cli/values.h"

#ifndef PENSION_VERSION
#error "PENSION_VERSION must come from the build"
#endif

namespace pension::cli {
namespace {

struct RawOptions {
    std::optional<std::string> age, sex, variant, pensionAge, stopAge, salary, growth, rate,
        format, batch;
    bool helpPage = false;
};

// Turns the raw texts into inputs; returns the option and reason of the first bad one.
bool Resolve(const RawOptions& raw, CliOptions& o, std::string& option, std::string& why) {
    CalcInputs& in = o.inputs;
    auto whole = [&](const std::optional<std::string>& text, const char* name, Range range,
                     int& value) {
        if (!text || ReadWhole(*text, range, value, why)) return true;
        option = name;
        return false;
    };
    if (!whole(raw.age, "--age", AgeRange, in.Age)) return false;
    if (raw.sex && !ReadSex(*raw.sex, in.SexItem, why)) {
        option = "--sex";
        return false;
    }
    if (!whole(raw.variant, "--variant", VariantRange, in.VariantItem)) return false;
    in.PensionAge = DefaultPensionAge(in.SexItem);
    if (!whole(raw.pensionAge, "--pension-age", PensionAgeRange, in.PensionAge)) return false;
    in.StopAge = in.PensionAge;
    if (!whole(raw.stopAge, "--stop-age", StopAgeRange, in.StopAge)) return false;
    if (!whole(raw.salary, "--salary", SalaryRange, in.SalaryThousands)) return false;
    if (!whole(raw.growth, "--growth", GrowthRange, in.GrowthPercent)) return false;
    if (raw.rate && !ReadRate(*raw.rate, in.GuaranteedRateChosen, in.RatePercent, why)) {
        option = "--rate";
        return false;
    }
    if (raw.format) {
        const std::string& f = *raw.format;
        if (f == "text") o.format = OutputFormat::Text;
        else if (f == "json") o.format = OutputFormat::Json;
        else if (f == "html") o.format = OutputFormat::Html;
        else {
            option = "--format";
            why = "got \"" + f + "\", expected text, json or html";
            return false;
        }
    }
    o.batch = raw.batch;
    o.helpPage = raw.helpPage;
    return true;
}

}  // namespace

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                                   std::ostream& err) {
    CLI::App app{"Estimates the monthly corporate pension, as the calculator window does.",
                 "pension-calc"};
    app.set_version_flag("--version", "pension-calc " PENSION_VERSION);
    RawOptions raw;
    CLI::Option* calc[] = {
        app.add_option("--age", raw.age, "age at joining, 16-80 (default 30)"),
        app.add_option("--sex", raw.sex, "male or female (default male)"),
        app.add_option("--variant", raw.variant, "scheme variant 0-3 (default 0)"),
        app.add_option("--pension-age", raw.pensionAge,
                       "35-80 (default 60, 55 for --sex female)"),
        app.add_option("--stop-age", raw.stopAge,
                       "age contributions stop, 16-80 (default the pension age)"),
        app.add_option("--salary", raw.salary, "thousand roubles a month, 5-100 (default 15)"),
        app.add_option("--growth", raw.growth, "salary growth, % a year, 0-20 (default 0)"),
        app.add_option("--rate", raw.rate, "% a year, 0-20, or guaranteed (the default)"),
        app.add_option("--format", raw.format, "text (default), json or html"),
    };
    CLI::Option* batch =
        app.add_option("--batch", raw.batch, "CSV of calculations, FILE or - for stdin");
    CLI::Option* helpPage = app.add_flag("--help-page", raw.helpPage, "write phelp.html to stdout");
    for (CLI::Option* opt : calc) opt->type_name("N");
    calc[1]->type_name("male|female");
    calc[7]->type_name("N|guaranteed");
    calc[8]->type_name("text|json|html");
    batch->type_name("FILE|-");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return {std::nullopt, 0};
    } catch (const CLI::CallForVersion& e) {
        out << e.what() << '\n';
        return {std::nullopt, 0};
    } catch (const CLI::ParseError& e) {
        err << "pension-calc: " << e.what() << '\n';
        return {std::nullopt, 2};
    }

    // Checked here rather than by the parser, whose help would list every pair.
    auto clash = [&](CLI::Option* whole, CLI::Option* other) {
        if (!whole->count() || !other->count()) return false;
        err << "pension-calc: " << whole->get_name() << " cannot be combined with "
            << other->get_name() << '\n';
        return true;
    };
    if (clash(helpPage, batch)) return {std::nullopt, 2};
    for (CLI::Option* whole : {helpPage, batch})
        for (CLI::Option* opt : calc)
            if (clash(whole, opt)) return {std::nullopt, 2};

    CliOptions options;
    std::string option, why;
    if (!Resolve(raw, options, option, why)) {
        err << "pension-calc: " << option << ": " << why << '\n';
        return {std::nullopt, 2};
    }
    return {std::move(options), 0};
}

}  // namespace pension::cli
