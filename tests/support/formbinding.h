#pragma once

// Dialogs and pages are built with their Qt forms (bound) or as control trees alone (unbound)
// while one of these lives; the previous choice comes back when it goes, also when a check fails.

#include "ovxformhost.h"

#include <QTest>

class ScopedFormBinding
{
public:
    explicit ScopedFormBinding(bool bound) : m_saved(formWidgetsSuppressed()) { setFormWidgetsSuppressed(!bound); }
    ~ScopedFormBinding() { setFormWidgetsSuppressed(m_saved); }
    ScopedFormBinding(const ScopedFormBinding&) = delete;
    ScopedFormBinding& operator=(const ScopedFormBinding&) = delete;

private:
    bool m_saved;
};

// The rows "bound" and "unbound" of a column "bound".
inline void addBoundRows()
{
    QTest::addColumn<bool>("bound");
    QTest::newRow("bound") << true;
    QTest::newRow("unbound") << false;
}
