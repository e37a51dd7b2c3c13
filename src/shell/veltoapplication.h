#pragma once

#include <QApplication>

#include <exception>
#include <memory>

// The application object. An exception escaping an event handler stops at notify: it is logged as
// one critical message and the program goes on with the event counted as not handled.
class VeltoApplication : public QApplication
{
    Q_OBJECT

public:
    VeltoApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Runs deliver and returns its result; an exception it throws becomes one critical message
    // and the result false.
    template<typename Deliver>
    static bool deliverCatchingExceptions(Deliver&& deliver)
    {
        try {
            return deliver();
        } catch (const std::exception& e) {
            reportUnhandledException(e.what());
        } catch (...) {
            reportUnhandledException(nullptr);
        }
        return false;
    }

    // The critical message for an escaped exception; null for one that is not a std::exception.
    static void reportUnhandledException(const char* what);
};

// Loads the translation catalogue "common_en" from ":/Lang/" and installs it; true when installed.
// Without a catalogue the texts stay untranslated and nothing is reported.
bool installTranslationCatalogue(QCoreApplication* app);

// What the program does before it builds its main window: creates the application object, installs
// the translation catalogue, starts the global object and seeds the GUI thread's random generator.
// argc must outlive the application object.
std::unique_ptr<VeltoApplication> startApplication(int& argc, char** argv);
