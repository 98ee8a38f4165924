// Fuzz target: any bytes as konfig.ini, applied to the main window, saved,
// read again and saved again; both saves must be the same file.

#include <QApplication>
#include <QFile>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "app/data_folder.h"
#include "app/main_window.h"
#include "formats/table_import.h"
#include "fuzz_check.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/file_read.h"
#include "platform/file_write.h"

namespace {

// Loading and saving the settings shows no box; any box at all is a fault.
class NoDialogs : public Dialogs {
  public:
    // Every override but ErrorReport aborts through FUZZ_CHECK with its own message, so libFuzzer
    // keeps the input that raised the box; the return values after the check are never reached and
    // only satisfy the signatures.
    void Message(const QString&) override { FUZZ_CHECK(!"message box"); }
    bool Confirm(const QString&) override {
        FUZZ_CHECK(!"confirmation");
        return false;
    }
    bool ConfirmReplace(const QString&) override {
        FUZZ_CHECK(!"question before replacing");
        return false;
    }
    bool ConfirmLoss(const QString&) override {
        FUZZ_CHECK(!"question before overwriting");
        return false;
    }
    bool Warning(const QString&) override {
        FUZZ_CHECK(!"warning");
        return false;
    }
    bool WarningOkCancel(const QString&) override {
        FUZZ_CHECK(!"warning");
        return false;
    }
    Answer YesNoCancel(const QString&) override {
        FUZZ_CHECK(!"question");
        return Answer::Cancel;
    }
    // The window reports a failed start here; the input decides that.
    void ErrorReport(const QString&) override {}
    Text Input(const QString&, const QString&) override {
        FUZZ_CHECK(!"input box");
        return Text();
    }
    std::optional<QString> OpenFile(const QString&, const QString&) override {
        FUZZ_CHECK(!"open dialog");
        return std::nullopt;
    }
    std::optional<QString> SaveFile(const QString&, int* = nullptr) override {
        FUZZ_CHECK(!"save dialog");
        return std::nullopt;
    }
    std::optional<QString> SavePdfFile(const QString&) override {
        FUZZ_CHECK(!"PDF save dialog");
        return std::nullopt;
    }
    bool Print(QPrinter&) override {
        FUZZ_CHECK(!"print dialog");
        return false;
    }
    std::optional<TableChoice> ChooseTableImport(const QString&, const ImportTable&,
                                                 const TableChoice&, const QString&,
                                                 const QString&) override {
        FUZZ_CHECK(!"import window");
        return std::nullopt;
    }
};

// Made once per process on the first input and reused for every later one. The environment is set
// inside the lambda, before QApplication is constructed, because Qt reads QT_QPA_PLATFORM then;
// USERPROFILE points into the scratch folder.
TForm1& Window() {
    static int argc = 1;
    static char name[] = "paukomat-fuzz";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("USERPROFILE", QFile::encodeName(ScratchFolder()));
        return new QApplication(argc, argv);
    }();
    static NoDialogs dialogs;
    // The comma expression names app, so the application object exists before the window is made.
    // The dialogs are static too, so they live as long as the window.
    static TForm1* window = (static_cast<void>(app), new TForm1(dialogs));
    return *window;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TForm1& w = Window();
    // The input replaces konfig.ini before each load, so a run starts from these bytes alone.
    const QString path = DataFolderPath() + QStringLiteral("konfig.ini");
    WriteFileBytes(path, std::string(reinterpret_cast<const char*>(data), size));
    try {
        w.LoadSettings();
    } catch (const AppError&) {
        return 0;
    }
    w.SaveSettings();
    const std::string saved = ReadFileBytes(path);
    // The first save has 46 lines, whatever the input held.
    FUZZ_CHECK(SplitLines(saved.data(), saved.size()).size() == 46);
    // Loading what was just saved and saving it again must give the same bytes, so a second round
    // changes nothing.
    w.LoadSettings();
    w.SaveSettings();
    FUZZ_CHECK(ReadFileBytes(path) == saved);
    return 0;
}
