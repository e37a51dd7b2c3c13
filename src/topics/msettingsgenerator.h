#pragma once

#include "applicationwindow.h"
#include "carchive.h"
#include "mexception.h"
#include "mgenerator.h"
#include "mquestion.h"

#include <QPointer>
#include <QScopeGuard>

#include <initializer_list>
#include <span>

// A topic generator whose settings are one plain struct of ints: Settings holds the topic's fields
// with the generator's defaults and a clamp() for what a stored file may hold. Generator (the copy
// the document stores) and options dialog Options (the working copy that generation reads) both
// inherit it, so settingsToDialog and settingsFromDialog are plain copies. The dialog is created
// with the main window as parent, held through a guarded pointer and deleted later; a
// settings-only copy has none and generates from its own settings. Base is MGenerator or one of
// the generator-chain classes derived from it.
template <class Settings, class Options, int Settings::*MultipleChoice = &Settings::multipleChoice,
          class Base = MGenerator>
class MSettingsGenerator : public Base, public Settings
{
public:
    ~MSettingsGenerator() override
    {
        if (m_dialog) {
            m_dialog->setGenerator(nullptr);
            m_dialog->deleteLater();
        }
        this->m_optionsDialog = nullptr;
    }

    // 8 or 9: the base applies it to every question, the multiple-choice setting follows it and
    // the dialog gets the settings; any other code changes nothing.
    void setQuestionFormat(int code) override
    {
        if (code != QuestionMultipleChoice && code != QuestionFreeResponse)
            return;
        Base::setQuestionFormat(code);
        this->*MultipleChoice = code == QuestionMultipleChoice ? 1 : 0;
        settingsToDialog();
    }

    void settingsToDialog() override
    {
        if (m_dialog)
            static_cast<Settings&>(*m_dialog) = static_cast<const Settings&>(*this);
    }

    void settingsFromDialog() override
    {
        if (m_dialog)
            static_cast<Settings&>(*this) = static_cast<const Settings&>(*m_dialog);
    }

    // The dialog's settings stored, the set's own put back afterwards.
    QByteArray dialogSettingsSnapshot() override
    {
        const Settings own = static_cast<const Settings&>(*this);
        const auto restore = qScopeGuard([this, &own] { static_cast<Settings&>(*this) = own; });
        settingsFromDialog();
        return this->settingsSnapshot();
    }

    Options* dialog() const { return m_dialog.data(); }

protected:
    MSettingsGenerator()
    {
        if (!Base::constructingSettingsOnly()) {
            m_dialog = new Options(applicationMainWindow());
            m_dialog->setGenerator(this);
            this->m_optionsDialog = m_dialog.data();
        }
    }

    // The settings a question is made from: the dialog's working copy, or the set's own on a
    // settings-only copy.
    const Settings& current() const
    {
        if (m_dialog)
            return *m_dialog;
        return *this;
    }

    // The end of loading: clamp() first, then the dialog gets the settings.
    void settingsLoaded()
    {
        Settings::clamp();
        settingsToDialog();
    }

    // The settings block after the base part: the version, then each field as an int32. Loading
    // refuses a newer version and returns the stored one (storing returns version); the caller
    // goes on with what follows the fields.
    int serializeFields(CArchive& ar, int version, std::span<int* const> fields)
    {
        if (ar.isStoring()) {
            ar.writeInt32(version);
            for (int* field : fields)
                ar.writeInt32(*field);
            return version;
        }
        const int stored = ar.readInt32();
        if (stored > version)
            throwFutureVersionError();
        for (int* field : fields)
            *field = ar.readInt32();
        return stored;
    }
    int serializeFields(CArchive& ar, int version, std::initializer_list<int*> fields)
    {
        return serializeFields(ar, version, std::span<int* const>(fields.begin(), fields.size()));
    }

    // A settings block of these fields only; loading ends with settingsLoaded().
    void serializeSettings(CArchive& ar, int version, std::span<int* const> fields)
    {
        serializeFields(ar, version, fields);
        if (!ar.isStoring())
            settingsLoaded();
    }
    void serializeSettings(CArchive& ar, int version, std::initializer_list<int*> fields)
    {
        serializeSettings(ar, version, std::span<int* const>(fields.begin(), fields.size()));
    }

private:
    QPointer<Options> m_dialog;
};
