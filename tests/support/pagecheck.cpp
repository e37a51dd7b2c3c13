#include "pagecheck.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <QtDebug>

#include <algorithm>

namespace {

QString pdftotextPath()
{
    return QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
}

QString describe(const PdfWord& word)
{
    return QStringLiteral("\"%1\" (%2, %3 - %4, %5)")
        .arg(word.text)
        .arg(word.box.left(), 0, 'f', 1)
        .arg(word.box.top(), 0, 'f', 1)
        .arg(word.box.right(), 0, 'f', 1)
        .arg(word.box.bottom(), 0, 'f', 1);
}

} // namespace

bool pdfWordBoxesAvailable()
{
    return !pdftotextPath().isEmpty();
}

QList<PdfWord> pdfWords(const QString& pdf, QString* error)
{
    QProcess process;
    process.start(pdftotextPath(), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *error = QStringLiteral("pdftotext failed on %1: %2").arg(pdf, QString::fromLocal8Bit(process.readAllStandardError()));
        return {};
    }
    QList<PdfWord> words;
    int page = 0;
    QXmlStreamReader xml(process.readAllStandardOutput());
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("page")) {
            ++page;
        } else if (xml.name() == QLatin1String("word")) {
            const QXmlStreamAttributes a = xml.attributes();
            PdfWord word;
            word.page = page;
            word.box = QRectF(QPointF(a.value(QLatin1String("xMin")).toDouble(), a.value(QLatin1String("yMin")).toDouble()),
                              QPointF(a.value(QLatin1String("xMax")).toDouble(), a.value(QLatin1String("yMax")).toDouble()));
            word.text = xml.readElementText();
            words << word;
        }
    }
    if (xml.hasError()) {
        *error = QStringLiteral("cannot read the words of %1: %2").arg(pdf, xml.errorString());
        return {};
    }
    return words;
}

QList<PdfWordCollision> wordCollisions(const QList<PdfWord>& words)
{
    QList<PdfWordCollision> collisions;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const PdfWord& a = words.at(i);
        for (qsizetype j = i + 1; j < words.size() && words.at(j).page == a.page; ++j) {
            const PdfWord& b = words.at(j);
            const double wide = std::min(a.box.right(), b.box.right()) - std::max(a.box.left(), b.box.left());
            const double high = std::min(a.box.bottom(), b.box.bottom()) - std::max(a.box.top(), b.box.top());
            if (wide > pdfWordOverlapTolerance && high > pdfWordOverlapTolerance)
                collisions << PdfWordCollision{a, b};
        }
    }
    return collisions;
}

QString pdfPageCheck(const QString& pdf)
{
    if (!pdfWordBoxesAvailable()) {
        static bool noted = false;
        if (!noted)
            qInfo("pdftotext is not installed: the printed pages are not checked for words over words");
        noted = true;
        return QString();
    }
    QString error;
    const QList<PdfWord> words = pdfWords(pdf, &error);
    if (!error.isEmpty())
        return error;
    QStringList lines;
    const QString file = QFileInfo(pdf).fileName();
    for (const PdfWordCollision& c : wordCollisions(words))
        lines << QStringLiteral("%1 page %2: %3 over %4").arg(file).arg(c.first.page).arg(describe(c.first), describe(c.second));
    return lines.join(QLatin1Char('\n'));
}
