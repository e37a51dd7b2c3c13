/*
 * Holds one replaceable callback for colour schemes and one for the proxy dialog, each in a
 * function-local static built on first use, so installing one works even during static
 * initialisation.
 */
#include "preferencehooks.h"

#include <utility>

namespace {

MColorSchemeApplier& colorSchemeApplier()
{
    static MColorSchemeApplier applier;
    return applier;
}

MProxyDialogRunner& proxyDialogRunner()
{
    static MProxyDialogRunner runner;
    return runner;
}

} // namespace

void setPreferenceColorSchemeApplier(MColorSchemeApplier applier)
{
    colorSchemeApplier() = std::move(applier);
}

void applyPreferenceColorScheme(int choice)
{
    // A copy, so that an applier that replaces itself finishes its call.
    const MColorSchemeApplier applier = colorSchemeApplier();
    if (applier)
        applier(choice);
}

void setPreferenceProxyDialogRunner(MProxyDialogRunner runner)
{
    proxyDialogRunner() = std::move(runner);
}

void runPreferenceProxyDialog(QWidget* parent)
{
    // Copied too, so the runner may install another while its dialog is open.
    const MProxyDialogRunner runner = proxyDialogRunner();
    if (runner)
        runner(parent);
}
