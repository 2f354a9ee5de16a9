#pragma once

#include <QCoroTask>
#include <QString>
#include <QWidget>
#include <memory>

class QLabel;

namespace norvana {

class IconKnopf;

// Shows a local file to the member: PDF files and pictures on a page of the
// app's own, anything else through the system's application for it. Reached
// through Dienste::hole<FileViewer>(), so tests of its users can set a fake.
class FileViewer
{
public:
    // What the display name's text after its last dot, in lower case, says.
    enum class Art { pdf, bild, andere };

    virtual ~FileViewer() = default;
    static std::unique_ptr<FileViewer> standard();

    // PDF or picture: pushes a FileViewerSeite on the context's navigator and
    // returns at once. Anything else goes to the system's application; a type
    // that is no document is not started, a notice offers to save it instead.
    // The file stays the caller's.
    virtual QCoro::Task<> open(QWidget* kontext, QString datei, QString dateiname) = 0;

    static Art artVon(const QString& dateiname);
    // The hand-over to the system's application, or the notice that offers saving.
    static void externOeffnen(QWidget* kontext, const QString& datei, const QString& dateiname);
};

// The viewer page: the display name as title, "Extern öffnen", and the file
// shown by its kind. Dark in both themes, so its white text always reads.
class FileViewerSeite : public QWidget
{
    Q_OBJECT
public:
    FileViewerSeite(QString datei, QString dateiname, QWidget* parent = nullptr);

    const QString& datei() const { return m_datei; }
    const QString& dateiname() const { return m_dateiname; }

private:
    QString m_datei;
    QString m_dateiname;
};

} // namespace norvana
