// The main window's printing: Print, Print to PDF, the page range of a printout and several versions.

#include "cstring.h"
#include "mainwindow.h"
#include "mdocument.h"
#include "mglobalobject.h"
#include "mlogfile.h"
#include "mpaintcontext.h"
#include "mprintoptionsdlg.h"
#include "mprograminfo.h"
#include "prompts.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QStandardPaths>
#include <QStatusBar>

#include <algorithm>
#include <optional>

namespace {

// Only a QPrinter can be aborted. For a PDF writer the cast gives null and nothing happens, so
// callers need not know which device they hold.
void abortJob(QPagedPaintDevice* device)
{
    if (auto* printer = dynamic_cast<QPrinter*>(device))
        printer->abort();
}

// Sets the paper and its orientation only; the document's margins are not passed to the device.
void setUpPage(QPagedPaintDevice* device, const MDocument& document)
{
    device->setPageSize(QPageSize(QPageSize::PageSizeId(document.pageSizeCode())));
    device->setPageOrientation(document.orientation() == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

// A base name that names one file in the folder: no reserved or control characters, "..", or
// leading dots.
QString cleanBaseName(const QString& name)
{
    QString cleaned;
    for (QChar c : MainWindow::withoutReservedCharacters(name)) {
        if (c.category() != QChar::Other_Control)
            cleaned += c;
    }
    // One pass is not enough: "a....b" first becomes "a..b" and only then "a.b". Each pass
    // shortens the name, so the loop ends.
    while (cleaned.contains(QLatin1String("..")))
        cleaned.replace(QLatin1String(".."), QLatin1String("."));
    // Together with the loop above this turns "..quiz" into "quiz". A name made up of dots alone
    // ends up empty.
    while (cleaned.startsWith(QLatin1Char('.')))
        cleaned.remove(0, 1);
    return cleaned.trimmed();
}

// While it lives, nobody hears of the document's changes.
class ListenersSilenced
{
public:
    // The earlier flags are copied in the initializer list, before the body sets both to true. The
    // destructor puts back those copies instead of false, so objects can be nested without ending
    // an outer silence too early.
    explicit ListenersSilenced(MDocument& document)
        : m_document(document), m_changed(document.documentChanged().suppressed),
          m_pageSetup(document.pageSetupChanged().suppressed)
    {
        document.documentChanged().suppressed = true;
        document.pageSetupChanged().suppressed = true;
    }
    ~ListenersSilenced()
    {
        m_document.documentChanged().suppressed = m_changed;
        m_document.pageSetupChanged().suppressed = m_pageSetup;
    }
    // A copy would restore the flags a second time, perhaps after someone else had changed them.
    ListenersSilenced(const ListenersSilenced&) = delete;
    ListenersSilenced& operator=(const ListenersSilenced&) = delete;

private:
    // Held by reference, so the document must outlive this object.
    MDocument& m_document;
    bool m_changed;
    bool m_pageSetup;
};

} // namespace

void MainWindow::on_actionPrint_triggered()
{
    MPrintOptionsDlg options(MGlobalObject::application().mainWindow());
    if (options.exec() != QDialog::Accepted)
        return;
    if (!questionsFitForPrinting())
        return;
    const int versions = options.numVersions();
    QPrinter printer(QPrinter::HighResolution);
    setUpPage(&printer, document());
    MPrintRange range;
    // Page numbers are offered only for a single version, where the total for the chosen answer
    // format is known. With several versions the range is not offered, and every one of them goes
    // through the same from and to.
    if (versions == 1) {
        const int total = document().printedPageCount(options.answerFormat(), options.printsAssignment());
        range.minimum = 1;
        range.maximum = total;
        range.from = 1;
        range.to = total;
    } else {
        range.offered = false;
    }
    if (!promptPrint(this, &printer, &range))
        return;
    printDocument(&printer, options, range.from, range.to);
}

void MainWindow::on_actionPrint_to_PDF_triggered()
{
    MPrintOptionsDlg options(MGlobalObject::application().mainWindow());
    if (options.exec() != QDialog::Accepted)
        return;
    if (!questionsFitForPrinting())
        return;
    const QString proposed = QDir(dialogStartFolder()).filePath(suggestedFileName());
    QString path = promptSaveFileName(this, QString(), proposed, QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    // Only a name without any suffix gets one; "quiz.v2" is kept as typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    bool printed = false;
    {
        // The inner block ends the writer's life before the file is looked for, so the PDF is
        // closed by then.
        QPdfWriter writer(path);
        setUpPage(&writer, document());
        writer.setTitle(productName() + QStringLiteral(" - ") + QString::fromUtf8(document().heading().title.data()));
        // A last page of 0 stands for the end of the printout, as printOneVersion works it out.
        printed = printDocument(&writer, options, 1, 0);
    }
    if (printed && QFileInfo::exists(path))
        statusBar()->showMessage(tr("PDF saved to %1").arg(QDir::toNativeSeparators(path)));
}

// True means go ahead, either because every question fits or because the user chose to print
// anyway. It is asked before any device is set up, so No leaves nothing to abort.
bool MainWindow::questionsFitForPrinting()
{
    const QList<int> numbers = document().questionsBeyondPrintableArea();
    if (numbers.isEmpty())
        return true;
    // A long list is cut short: the first few say enough.
    constexpr int listed = 20;
    QStringList names;
    for (int i = 0; i < numbers.size() && i < listed; ++i)
        names << QString::number(numbers.at(i));
    QString list = names.join(QStringLiteral(", "));
    // With 23 numbers, the first 20 are listed and the text ends in "and 3 more".
    if (numbers.size() > listed)
        list += tr(" and %1 more").arg(numbers.size() - listed);
    const QString text =
        tr("Some questions do not fit inside the page margins and would be cut off or left off the paper "
           "(questions %1).\n\nTo fit them, make the margins smaller in File > Page Setup.  Print anyway?")
            .arg(list);
    if (MLogFile* log = MLogFile::application())
        log->add(2, CString(QStringLiteral("Printing - %1 questions do not fit inside the margins").arg(numbers.size())));
    return promptMessage(this, QMessageBox::Warning, productName(), text, QMessageBox::Yes | QMessageBox::No)
           == QMessageBox::Yes;
}

// Prepares the painter for either kind of device and hands over to printVersions. True means that
// the versions were printed and that the painter also finished without an error.
bool MainWindow::printDocument(QPagedPaintDevice* device, const MPrintOptionsDlg& options, int firstPage,
                               int lastPage)
{
    // Saved versions take their folder and name from the current file, so an unsaved assignment is
    // saved first. Cancelling that save cancels the printing.
    if (options.numVersions() >= 2 && options.saveVersions() && m_currentFile.isEmpty()
        && !on_actionSaveAs_triggered()) {
        abortJob(device);
        return false;
    }
    MPaintContext ctx(device);
    QPainter* painter = ctx.painter();
    if (!painter || !painter->isActive()) {
        abortJob(device);
        warn(tr("Could not print: the print device could not be initialized."));
        return false;
    }
    ctx.setupTwipMapping(0, 1.0);
    const QMarginsF margins = device->pageLayout().margins(QPageLayout::Inch);
    // Moves the origin by the device's margins, converted at 1440 units to the inch: with 0.5 inch
    // on both sides, x shifts by -720 and y by 720. It must follow the twip mapping, because the
    // shift is given in those units.
    painter->translate(-margins.left() * 1440.0, margins.top() * 1440.0);
    const bool printed = printVersions(&ctx, device, options, firstPage, lastPage);
    // end() stands first so that it runs even when printing failed; with the operands swapped, a
    // failure would skip it.
    return painter->end() && printed;
}

// Prints the document as it stands and then, for each further version, varies that same document
// and prints it again. With two or more versions the original is first kept in memory and loaded
// back at the end.
bool MainWindow::printVersions(MPaintContext* ctx, QPagedPaintDevice* device, const MPrintOptionsDlg& options,
                               int firstPage, int lastPage)
{
    MDocument& doc = document();
    const int versions = options.numVersions();
    const int answerFormat = options.answerFormat();
    const bool printsAssignment = options.printsAssignment();
    const int flags = options.variationFlags();
    // Measured before anything is varied, so that each version is fitted to the length of the
    // original and not to that of the version before.
    const double length = doc.measurePages(false, false);
    const bool wasModified = doc.isModified();

    QString folder;
    QString baseName;
    QByteArray original;
    if (versions >= 2) {
        if (m_currentFile.isEmpty()) {
            folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
            baseName = QString::fromUtf8(doc.heading().title.data());
        } else {
            const QFileInfo info(m_currentFile);
            // canonicalFilePath is empty when the folder no longer exists, and the documents
            // folder is used in its place.
            folder = QFileInfo(info.absolutePath()).canonicalFilePath();
            if (folder.isEmpty())
                folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
            baseName = info.completeBaseName();
        }
        if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
            folder += QLatin1Char('/');
        baseName = cleanBaseName(baseName);
        // Has to succeed before the first variation, because these bytes are the only way back to
        // the original.
        if (!doc.storeToBytes(original)) {
            abortJob(device);
            warn(tr("Could not print multiple versions: failed to save a backup of the document."));
            return false;
        }
    }

    // The versions and the restore are no steps of the teacher's: the window hears of none of them,
    // and its undo history, kept for the original, holds for it again afterwards.
    std::optional<ListenersSilenced> silenced;
    // The optional lets a single version print without silencing, and lets the silence end before
    // this method does.
    if (versions >= 2)
        silenced.emplace(doc);
    const QString extension = MGlobalObject::application().programInfo().extension;
    for (int i = 0; i < versions; ++i) {
        printOneVersion(ctx, firstPage, lastPage, answerFormat, printsAssignment, i == 0);
        if (versions < 2)
            break;
        // The first round prints the original, which has its own file already; only the varied
        // versions are written. With base name "Quiz" and heading version 2, the name is "Quiz 2."
        // and the extension.
        if (i > 0 && options.saveVersions()) {
            const QString path =
                folder + baseName + QStringLiteral(" %1.").arg(doc.heading().version) + extension;
            bool write = true;
            if (QFileInfo::exists(path)) {
                write = promptMessage(this, QMessageBox::Question, productName(),
                                      tr("'%1' already exists.  Do you want to replace it?").arg(path),
                                      QMessageBox::Yes | QMessageBox::No)
                        == QMessageBox::Yes;
            }
            if (write && !doc.saveToFile(path))
                warn(tr("Could not save version file:\n%1").arg(path));
        }
        // Skipped after the last round, so 3 versions are printed with 2 variations between them.
        // The new version number is set before the next round, which prints it and uses it in the
        // file name.
        if (i + 1 < versions) {
            doc.prepareVersion(flags);
            doc.fitToLength(length, false);
            doc.setVersionNumber(doc.heading().version + 1);
        }
    }

    if (versions >= 2) {
        const bool restored = restoreAfterVersions(original, wasModified);
        // The silence covers the restore and ends before the refresh, so later changes are
        // announced as usual.
        silenced.reset();
        // The last version stays: undo goes back to the original.
        if (!restored)
            saveUndoState();
        refreshAfterQuietChange();
    }
    return true;
}

bool MainWindow::restoreAfterVersions(const QByteArray& original, bool wasModified)
{
    MDocument& doc = document();
    // The load's own message would be a second box about the same failure.
    MDocument::LoadFailure failure;
    const bool restored = doc.loadFromBytes(original, &failure);
    if (!restored) {
        warn(tr("Could not restore the original document after printing.\n\n"
                "Your assignment may have been modified."));
    }
    // Put back whether or not the load worked, since printing and loading may both have changed
    // the flag.
    doc.setModified(wasModified);
    return restored;
}

// Treats the assignment and its answers as one run of pages and prints the part of each that lies
// in the range. With 4 assignment pages and a range of 3 to 5, it prints assignment pages 3 and 4
// and then the first answer page.
void MainWindow::printOneVersion(MPaintContext* ctx, int firstPage, int lastPage, int answerFormat,
                                 bool printsAssignment, bool firstVersion)
{
    MDocument& doc = document();
    // Format 3 has no answer case in the switch below, so this counts the pages of the assignment
    // alone.
    const int assignmentPages = doc.printedPageCount(3, true);
    const int total = doc.printedPageCount(answerFormat, printsAssignment);
    int from = firstPage <= 0 ? 1 : firstPage;
    // Zero, a negative number or one past the end all mean the last page.
    int to = (lastPage <= 0 || lastPage > total) ? total : lastPage;

    bool printed = false;
    if (printsAssignment && assignmentPages >= from) {
        const bool revealed = doc.answersRevealed();
        // The assignment part is printed with its answers hidden even when they are showing in the
        // window, and the earlier state is put back right after.
        doc.setAnswersRevealed(false);
        doc.printPages(ctx, from, std::max(from, std::min(assignmentPages, to)), false, firstVersion);
        doc.setAnswersRevealed(revealed);
        printed = true;
    }

    int answersStart = printsAssignment ? assignmentPages + 1 : 1;
    // The range ends inside the assignment, so no answer page is wanted.
    if (to < answersStart)
        return;
    // A range that starts past its end shrinks to its last page: from 5 to 3 becomes page 3 alone.
    if (to < from)
        from = to;
    if (answersStart < from)
        answersStart = from;
    // Tells which numbering the answer pages are in. After 4 assignment pages the answers start at
    // 5, already counted past the assignment. Printed on their own they start at 1, and cases 0
    // and 1 then add the 4.
    const bool shifted = assignmentPages < answersStart;
    // True only when nothing has gone to the device yet: the first version, with its assignment
    // part left out.
    const bool firstStarted = !printed && firstVersion;
    switch (answerFormat) {
    case 0:
    case 1:
        // Here the answers are numbered after the assignment, so 1 to 2 on their own become 5 to 6
        // when the assignment has 4 pages. The two formats differ only in the flag passed on.
        doc.printPages(ctx, shifted ? answersStart : answersStart + assignmentPages,
                       shifted ? to : to + assignmentPages, answerFormat == 1, firstStarted);
        break;
    // This format prints the assignment's own pages again with the answers revealed, so the
    // numbers go the other way: page 5 after a 4-page assignment becomes page 1. The revealed
    // state is put back afterwards.
    case 2: {
        const bool revealed = doc.answersRevealed();
        doc.setAnswersRevealed(true);
        doc.printPages(ctx, shifted ? answersStart - assignmentPages : answersStart,
                       shifted ? to - assignmentPages : to, false, firstStarted);
        doc.setAnswersRevealed(revealed);
        break;
    }
    default:
        break;
    }
}
