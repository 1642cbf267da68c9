#pragma once
// The windows opened on demand (the comparison, the print preview) live in a
// module of their own, loaded at their first opening, so that the program
// starts without Qt Charts, Qt PrintSupport and what those bring.

#include <QString>
#include <QStringList>

#include "engine/pension.h"
#include "pension/version.h"

class QWidget;

class OnDemandWindows {
public:
    virtual ~OnDemandWindows() = default;
    // The comparison window for `in`, modal and transient for `parent`; returns when it closes.
    virtual void Compare(const pension::CalcInputs& in, bool stopAtPension, QWidget* parent) = 0;
    // The print preview of the HTML report `fileName`, modal and transient for `owner`.
    virtual void PreviewReport(QWidget* owner, const QString& fileName) = 0;
};

// The module's one entry point: its windows, alive until the process ends.
#define PENSION_WINDOWS_ENTRY "PensionOnDemandWindows"
extern "C" OnDemandWindows* PensionOnDemandWindows();
// The interface the module says it has (system/module_loader.h): this class, of this build.
#define PENSION_WINDOWS_INTERFACE "OnDemandWindows/1 " PENSION_VERSION

// Where the program looks for the module, in this order: beside its executable,
// then where it is installed. Never the current directory or the environment.
QStringList WindowModuleDirectories();

// Loads the module from the first of `directories` that holds it. Returns null
// and the reason (the dynamic loader's own words) in `error` when it cannot.
OnDemandWindows* LoadWindowModule(const QStringList& directories, QString* error);

// The windows in use: the module, loaded at the first call. When it cannot be
// loaded, a message box says why and the result is null (the next call tries again).
OnDemandWindows* Windows();
// Tests that link the windows in put them here; nullptr loads the module again,
// from `directories` when given.
void SetWindows(OnDemandWindows* windows, const QStringList& directories = {});
