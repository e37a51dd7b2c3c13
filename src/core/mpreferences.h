#pragma once

#include "cstring.h"
#include "mintgeometry.h"

#include <QDate>
#include <QSize>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>

class QSettings;

// What the merge-behaviour question returned: whether it was accepted, the chosen method
// (0 group similar topics, 1 end to end) and whether "Always do it this way" was ticked.
struct MMergeMethodAnswer
{
    bool accepted = false;
    int method = 0;
    bool always = false;
};

// A double that generation threads read while the interface thread may set it: every read and
// write is atomic, and copies take the value.
class MSharedDouble
{
public:
    MSharedDouble(double value = 0.0) : m_value(value) {}
    MSharedDouble(const MSharedDouble& other) : m_value(other.load()) {}
    MSharedDouble& operator=(const MSharedDouble& other)
    {
        store(other.load());
        return *this;
    }
    MSharedDouble& operator=(double value)
    {
        store(value);
        return *this;
    }
    operator double() const { return load(); }
    double load() const { return m_value.load(std::memory_order_relaxed); }
    void store(double value) { m_value.store(value, std::memory_order_relaxed); }

private:
    std::atomic<double> m_value;
};

// The teacher's preferences, kept in the settings group "Defaults".
class MPreferences
{
public:
    // Strings empty, dates invalid; nothing is meaningful before setDefaults or an assignment.
    MPreferences() = default;

    void setDefaults();
    // Reads the group "Defaults". Every stored value it cannot use as it stands is corrected and the
    // correction logged as a warning; with corrections given, the lines go there instead, for a
    // caller whose log is not set up yet.
    void load(QStringList* corrections = nullptr);
    void save();

    void readLastUpdateCheck(QSettings& settings);
    void readNextNotificationCheck(QSettings& settings);
    void reloadLastUpdateCheck();
    void reloadNextNotificationCheck();
    // Set the date and write that one key at once.
    void setLastUpdateCheck(const QDate& date);
    void setNextNotificationCheck(const QDate& date);

    QSize toolbarIconSize() const;

    // The merge method for a merge about to happen; asks when mergeMethod is 2.
    // 0 group, 1 end to end, 3 cancelled. Does not save.
    int askMergeMethod();

    // The question askMergeMethod puts to the teacher (the document layer installs the dialog).
    // Without one, the question counts as cancelled.
    using MergeMethodQuestion = std::function<MMergeMethodAnswer()>;
    static void setMergeMethodQuestion(MergeMethodQuestion question);

    // The program's one preferences record, with the defaults until the application loads it.
    // The writers read it from any thread; it changes only on the interface thread while no
    // generation runs.
    static MPreferences& global();

    int colorScheme = 0;
    int greatIntStyle = 0;
    int combinatoricsStyle = 0;
    int vectorStyle = 0;
    int units = 0;
    int variablePreference = 0;
    // The line-thickness factor: figure pens are multiplied by it, graph greys divided by it.
    // Read while drawing on generation threads.
    MSharedDouble lineThickness = 0.0;
    CString letters;
    int tightLayout = 0;
    int scramble = 0;
    int showReadOnlyNotice = 0;
    int mergeMethod = 0;
    int autoCheckForUpdates = 0;
    int showNotifications = 0;
    int showTips = 0;
    int multiThreaded = 0;
    int warnOnHeadingClick = 0;
    int sortBy = 0;
    int useHttps = 0;
    int largeToolbarIcons = 0;
    int defaultPageSize = 0;
    int defaultPageOrientation = 0;
    MIntRect margins;
    CString subtitle;
    CString title;
    CString nameLineLabel;
    CString dateLineLabel;
    CString periodLineLabel;
    CString additionalLineLabel;
    int nameLine = 0;
    int dateLine = 0;
    int periodLine = 0;
    int versionLine = 0;
    int additionalLine = 0;
    int numChoices = 0;
    int noneOfThese = 0;
    int showPunchHoles = 0;
    int pageNum = 0;
    int lumoRememberEmail = 0;
    int lumoAutoSignOut = 0;
    CString lastRunVersion;
    QDate lastUpdateCheck;
    QDate nextNotificationCheck;
};

// Page-size identifiers (0 Letter, 1 Legal, 7 A4) and their stored codes (1001, 1002, 1003).
int pageSizeFromSettingsCode(int code);
int pageSizeToSettingsCode(int pageSizeId);

// Code names of preference values for the online service; "Unknown" for other values.
QString combinatoricsStyleName(int value);
QString greatIntStyleName(int value);
QString unitsName(int value);
QString noneOfTheseName(int value);
QString variablePreferenceName(int value);
QString vectorStyleName(int value);
