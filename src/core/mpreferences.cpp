/*
 * Keeps the user's preferences in memory and moves them to and from the "Defaults" group of the
 * settings store. Loading reads each key against factory defaults, pulls bad values back to ones
 * the program accepts, and notes each correction for the caller or the log. Saving writes the
 * values back under the same keys, except the two check dates, which have setters that write them
 * at once. The global object starts with factory defaults, so load must be called before stored
 * values show. The rest translates paper codes, names style codes for display and asks for the
 * merge method.
 */
#include "mpreferences.h"

#include "mlogfile.h"
#include "mprograminfo.h"
#include "papersize.h"
#include "roundingfunctions.h"

#include <QCoreApplication>
#include <QSettings>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <initializer_list>
#include <utility>

namespace {

const char groupName[] = "Defaults";
// Margins are kept in twips, 1440 to the inch.
constexpr int maxMarginAcross = 8 * 1440;
constexpr int maxMarginDown = 10 * 1440;

// A function-local static exists from its first use, so the question can be set during static
// initialisation too.
MPreferences::MergeMethodQuestion& mergeMethodQuestion()
{
    static MPreferences::MergeMethodQuestion question;
    return question;
}

int zeroOrOne(int value)
{
    return value != 0 ? 1 : 0;
}

// A hand-edited value beyond what the dialogs allow reads as the nearest value they do allow.
int withinRange(QStringList& corrections, const char* key, int value, int low, int high)
{
    const int kept = std::clamp(value, low, high);
    if (kept != value)
        corrections << QStringLiteral("Preferences - \"%1\" holds %2, outside %3 to %4; using %5")
                           .arg(QLatin1String(key))
                           .arg(value)
                           .arg(low)
                           .arg(high)
                           .arg(kept);
    return kept;
}

// A stored whole number within int's range; anything else (text, a fraction, an exponent, a
// number beyond int) reads as the fallback.
int storedNumber(QSettings& settings, QStringList& corrections, const char* key, int fallback)
{
    const QVariant value = settings.value(QLatin1String(key));
    // A missing key is normal, for instance on a first run, and is not noted as a correction.
    if (!value.isValid())
        return fallback;
    bool ok = false;
    // Parsed from text because QVariant's own conversion would round a stored 2.5, where this
    // refuses it.
    const int number = value.toString().toInt(&ok, 10);
    if (ok)
        return number;
    // At most 40 characters of the stored text are quoted, to keep the line short.
    corrections << QStringLiteral("Preferences - \"%1\" holds \"%2\", not a whole number; using %3")
                       .arg(QLatin1String(key), value.toString().left(40))
                       .arg(fallback);
    return fallback;
}

QString codeName(int value, std::initializer_list<const char*> names, int first = 0)
{
    // Codes need not start at 0: with first 1, value 3 is index 2, and value 0 is index -1, which
    // reads as Unknown.
    const int index = value - first;
    if (index >= 0 && index < int(names.size()))
        return QString::fromLatin1(names.begin()[index]);
    return QStringLiteral("Unknown");
}

} // namespace

// Also run by load on a scratch object, so a value set here is what a missing key reads as.
void MPreferences::setDefaults()
{
    colorScheme = 0;
    greatIntStyle = 3;
    combinatoricsStyle = 0;
    vectorStyle = 0;
    units = 0;
    variablePreference = 0;
    lineThickness = 1.0;
    letters = "ABCDE";
    tightLayout = 0;
    scramble = 1;
    showReadOnlyNotice = 1;
    // 2 means that askMergeMethod asks each time; 0 and 1 are settled answers.
    mergeMethod = 2;
    autoCheckForUpdates = 1;
    showNotifications = 1;
    showTips = 1;
    multiThreaded = 1;
    warnOnHeadingClick = 1;
    sortBy = 0;
    useHttps = 0;
    largeToolbarIcons = 0;
    defaultPageSize = 0;
    defaultPageOrientation = 0;
    margins.set(972, 576, 720, 432);
    // The texts are translated at the moment of this call, so the translators have to be installed
    // before it.
    subtitle = CString(MProgramInfo::translatedShortName(MProgramInfo::buildEditionId));
    title = CString(QCoreApplication::translate("MPreferences", "Assignment"));
    nameLineLabel = CString(QCoreApplication::translate("MPreferences", "Name", "Name of student"));
    dateLineLabel = CString(QCoreApplication::translate("MPreferences", "Date"));
    periodLineLabel = CString(QCoreApplication::translate("MPreferences", "Period", "Period of school, ie period 2"));
    additionalLineLabel = CString();
    nameLine = 1;
    dateLine = 1;
    periodLine = 1;
    versionLine = 1;
    additionalLine = 0;
    numChoices = 4;
    noneOfThese = 0;
    showPunchHoles = 0;
    pageNum = 1;
    lumoRememberEmail = 1;
    lumoAutoSignOut = 0;
    lastRunVersion = CString();
    lastUpdateCheck = QDate();
    nextNotificationCheck = QDate();
}

// Overwrites every preference, whatever the object held before. With a list, the corrections are
// appended to it and the caller must report them; with null, they go to the log as warnings.
void MPreferences::load(QStringList* corrections)
{
    QStringList corrected;
    QSettings settings;
    settings.beginGroup(QLatin1String(groupName));

    // Fallbacks come from a fresh object, not from this one, so a key deleted from the store
    // returns to its default on a reload.
    MPreferences d;
    d.setDefaults();

    auto text = [&settings](const char* key, const CString& fallback) {
        return CString(settings.value(QLatin1String(key), fallback.toQString()).toString());
    };
    auto number = [&settings, &corrected](const char* key, int fallback) {
        return storedNumber(settings, corrected, key, fallback);
    };

    letters = text("Letters", d.letters);
    subtitle = text("Subtitle", d.subtitle);
    title = text("Title", d.title);
    nameLineLabel = text("NameLineLabel", d.nameLineLabel);
    dateLineLabel = text("DateLineLabel", d.dateLineLabel);
    periodLineLabel = text("PeriodLineLabel", d.periodLineLabel);
    additionalLineLabel = text("AdditionalLineLabel", d.additionalLineLabel);
    lastRunVersion = text("LastRunVersion", d.lastRunVersion);

    // As the dialogs allow: 2 to 5 choices, margins up to 8 inches across and 10 down, the line
    // thickness 1.0 to 2.0.
    numChoices = withinRange(corrected, "NumChoices", number("NumChoices", d.numChoices), 2, 5);
    margins.left = withinRange(corrected, "Left", number("Left", d.margins.left), 0, maxMarginAcross);
    margins.right = withinRange(corrected, "Right", number("Right", d.margins.right), 0, maxMarginAcross);
    margins.top = withinRange(corrected, "Top", number("Top", d.margins.top), 0, maxMarginDown);
    margins.bottom = withinRange(corrected, "Bottom", number("Bottom", d.margins.bottom), 0, maxMarginDown);
    // This and the other flags read through number take any whole number as stored; only
    // non-numbers fall back.
    scramble = number("Scramble", d.scramble);
    pageNum = number("PageNum", d.pageNum);
    // Stored in hundredths as a whole number: 125 reads as 1.25, and 250 is pulled back to 200,
    // which gives 2.0.
    lineThickness =
        withinRange(corrected, "LineThickness", number("LineThickness", roundToInt(d.lineThickness * 100.0)), 100, 200)
        / 100.0;

    showTips = number("ShowTips", d.showTips);
    multiThreaded = number("MultiThreaded", d.multiThreaded);
    showNotifications = number("ShowNotifications", d.showNotifications);
    autoCheckForUpdates = number("Auto check for updates", d.autoCheckForUpdates);
    warnOnHeadingClick = number("WarnOnHeadingClick", d.warnOnHeadingClick);
    showReadOnlyNotice = number("ShowReadOnlyNotice", d.showReadOnlyNotice);
    showPunchHoles = number("ShowPunchHoles", d.showPunchHoles);
    nameLine = number("NameLine", d.nameLine);
    dateLine = number("DateLine", d.dateLine);
    periodLine = number("PeriodLine", d.periodLine);
    // The key is "Version", though the field is versionLine; save uses the same key, and renaming
    // either side would lose the setting.
    versionLine = number("Version", d.versionLine);
    additionalLine = number("AdditionalLine", d.additionalLine);
    largeToolbarIcons = number("LargeToolbarIcons", d.largeToolbarIcons);
    lumoRememberEmail = number("LumoRememberEmail", d.lumoRememberEmail);
    lumoAutoSignOut = number("LumoAutoSignOut", d.lumoAutoSignOut);

    readLastUpdateCheck(settings);
    readNextNotificationCheck(settings);

    // Saved as a boolean, so it is read as one; number would refuse the text "true".
    tightLayout = settings.value(QStringLiteral("TightLayout"), d.tightLayout != 0).toBool() ? 1 : 0;

    // A code read as another is a correction too.
    const auto code = [&corrected, &number](const char* key, int fallback, const auto& fold) {
        // A non-number is noted by number and returns the fallback. Each fallback used below folds
        // to itself, so the same key is not noted twice.
        const int stored = number(key, fallback);
        const int kept = fold(stored);
        if (kept != stored)
            corrected << QStringLiteral("Preferences - \"%1\" holds %2, not a value it takes; using %3")
                             .arg(QLatin1String(key))
                             .arg(stored)
                             .arg(kept);
        return kept;
    };
    // Values outside the listed ones read as other.
    const auto oneOfOr = [](QList<int> allowed, int other) {
        // Both are captured by value because the returned lambda outlives this call's parameters.
        return [allowed, other](int value) { return allowed.contains(value) ? value : other; };
    };
    // The last argument is where unlisted codes go, which need not be the default: a stored 7
    // becomes 1, while a missing key gives 3.
    greatIntStyle = code("GreatIntStyle", d.greatIntStyle, oneOfOr({2, 3}, 1));
    combinatoricsStyle = code("CombinatoricsStyle", d.combinatoricsStyle, zeroOrOne);
    vectorStyle = code("VectorStyle", d.vectorStyle, zeroOrOne);
    // 2 is itself a valid code, but a stored 2 and a stored 9 take the same route; only the 9 is
    // noted.
    units = code("Units", d.units, oneOfOr({0, 1}, 2));
    variablePreference = code("VariablePreference", d.variablePreference, zeroOrOne);
    sortBy = code("Sort By", d.sortBy, zeroOrOne);
    useHttps = code("UseHttps", 0, oneOfOr({1, 2}, 0));
    // A stored 7 becomes 1, while unreadable text gives the default 2, which asks.
    mergeMethod = code("MergeMethod", d.mergeMethod, oneOfOr({0, 2}, 1));

    // The store's paper codes: 1001 Letter, 1002 Legal, 1003 A4, and the older key's 0 A4, 2 Letter,
    // 3 Legal, which either key reads (pageSizeFromSettingsCode). Any other reads as the factory
    // paper; the older key's factory code is its Letter.
    const QList<int> paperCodes{0, 2, 3, 1001, 1002, 1003};
    // The newer key wins whenever it is present: if its value is bad, the factory paper is used
    // and the older key is not consulted.
    if (settings.contains(QStringLiteral("DefaultPageSize2"))) {
        const int factoryPaper = pageSizeToSettingsCode(d.defaultPageSize);
        defaultPageSize =
            pageSizeFromSettingsCode(code("DefaultPageSize2", factoryPaper, oneOfOr(paperCodes, factoryPaper)));
    } else {
        // The fallback is a code of the older key, 2, which pageSizeFromSettingsCode turns into
        // page size 0.
        defaultPageSize = pageSizeFromSettingsCode(code("DefaultPageSize", 2, oneOfOr(paperCodes, 2)));
    }
    defaultPageOrientation =
        code("DefaultPageOrientation", d.defaultPageOrientation, oneOfOr({0, 1}, d.defaultPageOrientation));
    colorScheme = code("ColorScheme", d.colorScheme, oneOfOr({1, 2}, 0));
    noneOfThese = code("NoneOfThese", d.noneOfThese, oneOfOr({0, 1}, 2));

    // Margins that each stay within their range may still leave no room together.
    if (!defaultMarginsFitPage(*this)) {
        corrected << QStringLiteral("Preferences - margins %1, %2, %3, %4 leave no room on the page; "
                                    "using %5, %6, %7, %8")
                         .arg(margins.left)
                         .arg(margins.top)
                         .arg(margins.right)
                         .arg(margins.bottom)
                         .arg(d.margins.left)
                         .arg(d.margins.top)
                         .arg(d.margins.right)
                         .arg(d.margins.bottom);
        // All four go back together, since replacing one alone could still leave no room.
        margins = d.margins;
    }

    if (corrections) {
        *corrections << corrected;
        return;
    }
    for (const QString& line : std::as_const(corrected))
        MLogFile::application()->add(2, CString(line));
}

// Writes everything held here except the two check dates. Values are not checked on the way out;
// load does that on the way in.
void MPreferences::save()
{
    QSettings settings;
    settings.beginGroup(QLatin1String(groupName));

    auto put = [&settings](const char* key, const QVariant& value) { settings.setValue(QLatin1String(key), value); };

    put("NumChoices", numChoices);
    put("Letters", letters.toQString());
    put("NoneOfThese", noneOfThese);
    put("Subtitle", subtitle.toQString());
    put("Title", title.toQString());
    put("Left", margins.left);
    put("Right", margins.right);
    put("Top", margins.top);
    put("Bottom", margins.bottom);
    put("Scramble", scramble);
    put("PageNum", pageNum);
    // Rounded, not truncated: 1.15 times 100 is slightly below 115 in floating point and would be
    // stored as 114.
    put("LineThickness", roundToInt(lineThickness * 100.0));
    put("ShowTips", showTips);
    put("MultiThreaded", multiThreaded);
    put("ShowNotifications", showNotifications);
    // Only exactly 1 is stored as true.
    put("TightLayout", tightLayout == 1);
    put("GreatIntStyle", greatIntStyle);
    put("CombinatoricsStyle", combinatoricsStyle);
    put("VectorStyle", vectorStyle);
    put("Units", units);
    put("VariablePreference", variablePreference);
    put("Auto check for updates", autoCheckForUpdates);
    put("WarnOnHeadingClick", warnOnHeadingClick);
    put("ShowReadOnlyNotice", showReadOnlyNotice);
    put("Sort By", sortBy);
    put("NameLine", nameLine);
    put("DateLine", dateLine);
    put("PeriodLine", periodLine);
    put("Version", versionLine);
    put("AdditionalLine", additionalLine);
    put("NameLineLabel", nameLineLabel.toQString());
    put("DateLineLabel", dateLineLabel.toQString());
    put("PeriodLineLabel", periodLineLabel.toQString());
    put("AdditionalLineLabel", additionalLineLabel.toQString());
    // Stores the running program's version, not the member: lastRunVersion keeps what load read,
    // so the previous version can still be compared after a save.
    put("LastRunVersion", MProgramInfo::buildVersion().print(2).toQString());
    put("MergeMethod", mergeMethod);
    put("ShowPunchHoles", showPunchHoles);
    // Only the newer key is written, so after the first save load no longer looks at
    // "DefaultPageSize".
    put("DefaultPageSize2", pageSizeToSettingsCode(defaultPageSize));
    put("DefaultPageOrientation", defaultPageOrientation);
    put("LargeToolbarIcons", largeToolbarIcons);
    put("LumoRememberEmail", lumoRememberEmail);
    put("LumoAutoSignOut", lumoAutoSignOut);
    // A zero leaves whatever the store holds, so a hand-set 2 survives.
    if (useHttps != 0)
        put("UseHttps", useHttps);
    put("ColorScheme", colorScheme);
}

void MPreferences::readLastUpdateCheck(QSettings& settings)
{
    // A missing key or text that is no date gives an invalid QDate, the same state setDefaults
    // leaves.
    lastUpdateCheck = settings.value(QStringLiteral("LastUpdateCheck")).toDate();
}

void MPreferences::readNextNotificationCheck(QSettings& settings)
{
    nextNotificationCheck = settings.value(QStringLiteral("NextNotificationCheck")).toDate();
}

// Reads this one key again, leaving other preferences that were changed but not yet saved
// untouched.
void MPreferences::reloadLastUpdateCheck()
{
    QSettings settings;
    settings.beginGroup(QLatin1String(groupName));
    readLastUpdateCheck(settings);
}

void MPreferences::reloadNextNotificationCheck()
{
    QSettings settings;
    settings.beginGroup(QLatin1String(groupName));
    readNextNotificationCheck(settings);
}

// Stores the date at once, independent of save, which does not write it. The sync pushes it out
// without waiting for the settings object's own schedule.
void MPreferences::setLastUpdateCheck(const QDate& date)
{
    lastUpdateCheck = date;
    QSettings settings;
    settings.beginGroup(QLatin1String(groupName));
    settings.setValue(QStringLiteral("LastUpdateCheck"), date);
    settings.sync();
}

void MPreferences::setNextNotificationCheck(const QDate& date)
{
    nextNotificationCheck = date;
    QSettings settings;
    settings.beginGroup(QLatin1String(groupName));
    settings.setValue(QStringLiteral("NextNotificationCheck"), date);
    settings.sync();
}

QSize MPreferences::toolbarIconSize() const
{
    return largeToolbarIcons != 0 ? QSize(32, 32) : QSize(16, 16);
}

// Returns 0 or 1 for the method to use, or 3 when the user declined. Callers must handle 3, which
// is never stored as the preference.
int MPreferences::askMergeMethod()
{
    if (mergeMethod != 2)
        return mergeMethod;

    MMergeMethodAnswer answer;
    // With no question installed, the answer keeps its default-constructed state and the same
    // checks follow.
    if (const MergeMethodQuestion& question = mergeMethodQuestion())
        answer = question();
    if (!answer.accepted)
        return 3;

    // Any method other than 1 counts as 0, so the result cannot collide with the 2 for asking or
    // the 3 for declining.
    const int chosen = answer.method == 1 ? 1 : 0;
    // Changes the member only; the choice lasts beyond this run once save is called. Without
    // always, 2 stays and the next call asks again.
    mergeMethod = answer.always ? chosen : 2;
    return chosen;
}

void MPreferences::setMergeMethodQuestion(MergeMethodQuestion question)
{
    mergeMethodQuestion() = std::move(question);
}

// Takes codes of both keys, whose numbers do not overlap: 0 and 1003 give 7, 3 and 1002 give 1.
// Everything else, 2 and 1001 included, gives 0, so this cannot report a bad code; load filters
// those first.
int pageSizeFromSettingsCode(int code)
{
    switch (code) {
    case 0:
    case 1003:
        return 7;
    case 3:
    case 1002:
        return 1;
    default:
        return 0;
    }
}

// Gives the newer key's codes only, so reading the older key and saving turns its 3 into 1002.
// Page sizes other than 7 and 1 are written as 1001 and come back as 0.
int pageSizeToSettingsCode(int pageSizeId)
{
    switch (pageSizeId) {
    case 7:
        return 1003;
    case 1:
        return 1002;
    default:
        return 1001;
    }
}

QString combinatoricsStyleName(int value)
{
    return codeName(value, {"Subscript", "Function"});
}

QString greatIntStyleName(int value)
{
    // Counted from 1, unlike the other lists, so 0 reads as Unknown.
    return codeName(value, {"SingleBracket", "HollowBracket", "Floor"}, 1);
}

QString unitsName(int value)
{
    return codeName(value, {"Either", "Metric", "Imperial"});
}

QString noneOfTheseName(int value)
{
    return codeName(value, {"Never", "Sometimes", "Always"});
}

QString variablePreferenceName(int value)
{
    return codeName(value, {"TopicDefault", "PreferX"});
}

QString vectorStyleName(int value)
{
    return codeName(value, {"Bold", "Arrow"});
}

MPreferences& MPreferences::global()
{
    // The lambda runs once, on first use, and does not read the store. The translated default
    // texts are fixed in the language active at that moment.
    static MPreferences preferences = [] {
        MPreferences p;
        p.setDefaults();
        return p;
    }();
    return preferences;
}
