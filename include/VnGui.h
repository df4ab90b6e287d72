#pragma once

#include <QString>
#include <QStringList>

class QStandardItemModel;
class VnBook;
class VnDocument;
class VnEncrKeyStore;
class VnEncrKeysNetworkStorage;

// A front end (desktop or touch) as the kernel and the document layer talk to it: dialogs and
// messages shown in its window. The kernel never shows widgets itself.
class VnGui
{
public:
    // Buttons, as the values of the toolkit's standard buttons.
    enum Button
    {
        NoButton = 0,
        Ok = 0x00000400,
        Yes = 0x00004000,
        No = 0x00010000,
        Cancel = 0x00400000
    };
    enum class EchoMode
    {
        Normal,
        Password
    };
    enum class Icon
    {
        None,
        Information,
        Warning,
        Critical,
        Question
    };
    enum GuiStyle
    {
        Desktop = 0,
        Touch = 1
    };

    virtual ~VnGui() = default;

    virtual GuiStyle Style() const = 0;

    // A text-input dialog with the buttons; the button pressed, the text entered in text.
    virtual int GetText(const QString& title, const QString& label, EchoMode echo, const QString& initialText,
                        int buttons, QString& text) = 0;
    // The application's login dialog in this front end: user name and password in and out, the
    // store-password option in and out, a details text and a table of keys (may be null).
    // True when confirmed.
    virtual bool GetLogin(const QString& title, const QString& prompt, QString& user, QString& password,
                          bool& storePassword, const QString& details, QStandardItemModel* keys) = 0;
    // A message with an OK button.
    virtual void Message(const QString& title, const QString& text) = 0;
    // A message with the buttons' texts; the index of the button pressed.
    virtual int MessageWithButtons(Icon icon, const QString& title, const QString& text,
                                   const QStringList& buttons) = 0;
    // A question box; the button pressed.
    virtual int Question(const QString& caption, const QString& text, int buttons) = 0;

    // Keeps the key list of the last public-key document unlocked in this front end.
    virtual void SetKeyList(const VnEncrKeyStore& keyList) = 0;
    // The front end's client of the key service; null when it has none.
    virtual VnEncrKeysNetworkStorage* KeyNetworkStorage() = 0;

    // What the document asks of its front end while it loads; a front end without views
    // answers as one with a single empty view.
    // Sets up the front end for a document that was read.
    virtual void SetUpDocument(VnDocument&) {}
    // Brings the front end's state up to date with the document.
    virtual void RefreshDocumentState(VnDocument&) {}
    // The document's loading ended.
    virtual void DocumentLoadEnded(VnDocument&) {}
    // The index of the view that has the focus.
    virtual int CurrentViewIndex() const { return 0; }
    // Whether one of the views shows the book.
    virtual bool ShowsBook(const VnBook*) const { return false; }
    // The logical vertical resolution (dots per inch) of the front end's paint device.
    virtual double LogicalDpiY() const { return 96.0; }
};
