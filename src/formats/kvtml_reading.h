#pragma once
// A KVTML document read in one pass over the tokens of Qt's reader, and the
// device that hands the reader a file's bytes. The reading in pieces
// (kvtml_pieces.h) runs the same reading over parts of a large file's
// entries.

#include <QIODevice>
#include <QString>
#include <QXmlStreamReader>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/list_formats.h"

// The reader works through a device: given the bytes whole it would decode
// them all into one string first, twice the file's size. The device hands
// them over a few kilobytes at a time and, given the buffer itself, gives
// the memory of what was read back to the system as it goes.
class BytesDevice : public QIODevice {
  public:
    explicit BytesDevice(std::string_view bytes, std::string* owner = nullptr);
    // `middle` read between two short pieces of the caller's own.
    BytesDevice(std::string_view before, std::string_view middle, std::string_view after);
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

  protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

  private:
    static constexpr std::size_t kReleaseStep = std::size_t{1} << 20;
    std::array<std::string_view, 3> pieces_;
    std::string* owner_;
    std::size_t piece_ = 0;
    std::size_t pos_ = 0;
    std::size_t released_ = 0;
};

// The reader's settings for every KVTML document.
void PrepareKvtmlReader(QXmlStreamReader& reader);

// One pass over the document's tokens. Only the places that matter are
// followed: kvtml/identifiers/identifier/{name,locale} and
// kvtml/entries/entry/translation/text.
class KvtmlReading {
  public:
    // What a reading does with a file it would refuse: say why (the one
    // pass, whose refusals are the file's), or stop and leave the file to
    // the one pass (a part of it read on its own, which may see it wrongly).
    // Stopping also hands an entry the one pass would skip to the one pass,
    // which alone knows the entry's number.
    enum class Refusals { Throw, Stop };

    KvtmlReading(const QString& path, QXmlStreamReader& reader, Refusals refusals);
    // Goes on inside <entries> with the languages `header` read; the
    // reader's document is a run of entries under an <entries> root, of at
    // most `mostPairs` pairs. Stops at a refusal.
    KvtmlReading(const QString& path, QXmlStreamReader& reader, const KvtmlReading& header,
                 std::size_t mostPairs);

    // Reads up to the start tag of <entries> as a child of the root; false
    // when the document ends, breaks or would be refused before it, or
    // declares things of its own (an internal DTD subset) that a piece of it
    // read alone would miss.
    bool ReadToEntries();

    const ImportedList& List() const { return list_; }
    bool KnowsLanguages() const { return identifiers_.size() >= 2; }

    // The pairs and languages of the whole document, and in `skipped` the
    // entries that gave none (numbered from 1, the languages named as the
    // list will name them). Throws the refusal of a broken file or one that
    // names fewer than two languages.
    ImportedList Run(std::vector<SkippedRow>* skipped = nullptr);
    // The same for a reading that stops at a refusal: nothing where Run
    // would refuse.
    std::optional<ImportedList> RunUnlessRefused();

  private:
    enum class Section { Other, Identifiers, Entries };
    struct Identifier {
        QString id;
        QString name;
        QString locale;
    };

    QXmlStreamReader::TokenType Step();
    void Start();
    void Capture(QString* into);
    void End();
    void NamesFromIdentifiers();
    // A word or name as the program keeps it; a refusal throws or stops.
    // For an entry's word (`isWord`) the reason is kept in unheld_ instead
    // and the entry skipped.
    Text TextOf(QStringView word, bool isWord = false);
    void Refuse(const QString& reason);
    void EndEntry();

    const QString& path_;
    QXmlStreamReader& reader_;
    Refusals refusals_;
    bool refused_ = false;
    ImportedList list_;
    int depth_ = 0;
    Section section_ = Section::Other;
    std::vector<Identifier> identifiers_;
    Identifier identifier_;
    // The translation ids of the two languages; 0 and 1 until the
    // identifiers say otherwise.
    QString firstId_ = QStringLiteral("0");
    QString secondId_ = QStringLiteral("1");
    QString first_;
    QString second_;
    QString* translation_ = nullptr;
    QString* capture_ = nullptr;
    int captureDepth_ = 0;
    bool done_ = false;
    // An entry that gives no pair: the languages whose words it lacks, or
    // why the program cannot hold one of its words.
    struct Gap {
        int entry = 0;
        bool firstMissing = false;
        bool secondMissing = false;
        QString reason;
    };
    std::vector<Gap> gaps_;
    int entry_ = 0;
    QString unheld_;
};
