// Every class of the class table is registered once all libraries have registered theirs, except the
// classes listed as not built yet.

#include "classtable.h"
#include "cobject.h"
#include "customquestionclasses.h"
#include "documentclasses.h"
#include "testregistry.h"
#include "topicclasses.h"

#include <QTest>

#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

namespace {

// Names of the table whose classes do not exist yet. A subsystem that builds one of them takes its
// name out of this list (empty once every class is built).
const std::vector<const char*> classesNotBuiltYet = {};

bool isListedAsNotBuilt(const char* name)
{
    for (const char* listed : classesNotBuiltYet) {
        if (std::strcmp(listed, name) == 0)
            return true;
    }
    return false;
}

using ClassLookup = std::function<CRuntimeClass*(const char*)>;

// What is wrong with the registered classes, one line per class, checked against the table.
QStringList classRegistrationProblems(const ClassLookup& lookup)
{
    QStringList problems;
    for (const char* listed : classesNotBuiltYet) {
        if (!tableBaseClassName(listed))
            problems.append(QStringLiteral("%1 is not in the class table").arg(QLatin1String(listed)));
    }
    for (const ClassTableEntry& entry : allClasses) {
        const QString name = QString::fromLatin1(entry.name);
        CRuntimeClass* record = lookup(entry.name);
        const bool notBuilt = isListedAsNotBuilt(entry.name);
        if (!record) {
            if (!notBuilt)
                problems.append(name + QStringLiteral(" is not registered"));
            continue;
        }
        if (notBuilt)
            problems.append(name + QStringLiteral(" is registered: take it off the list of classes not built yet"));
        if (std::strcmp(entry.name, "CObject") == 0)
            continue;
        std::unique_ptr<CObject> made(record->createObject());
        if (!made || made->runtimeClass() != record)
            problems.append(name + QStringLiteral(" does not create an object of its class"));
    }
    return problems;
}

CRuntimeClass* registeredClass(const char* name)
{
    return findRuntimeClass(CString(name));
}

} // namespace

class TstClassRegistration : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        registerDocumentClasses();
        registerTopicClasses();
        registerCustomQuestionClasses();
    }

    void everyBuiltClassIsRegistered()
    {
        const QStringList problems = classRegistrationProblems(registeredClass);
        for (const QString& problem : problems)
            qWarning("%s", qPrintable(problem));
        QVERIFY(problems.isEmpty());
    }

    // A registration dropped from a built subsystem is caught.
    void droppedRegistrationIsCaught_data()
    {
        QTest::addColumn<QByteArray>("dropped");
        QTest::newRow("math object") << QByteArray("MFancyText");
        QTest::newRow("question") << QByteArray("MExpQuestion");
        QTest::newRow("core") << QByteArray("CObList");
    }
    void droppedRegistrationIsCaught()
    {
        QFETCH(QByteArray, dropped);
        QVERIFY(registeredClass(dropped.constData()));
        const QStringList problems = classRegistrationProblems([&dropped](const char* name) {
            return dropped == name ? nullptr : registeredClass(name);
        });
        QCOMPARE(problems, QStringList{QString::fromLatin1(dropped) + QStringLiteral(" is not registered")});
    }
};

VELTO_TEST_CLASS(TstClassRegistration)
#include "tst_classregistration.moc"
