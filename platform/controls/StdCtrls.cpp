// TCustomEdit: the platform's edit box on Qt's line edit. The line edit fills the client
// area of the control's host window; its keys go through the dialog-key stage, KeyDown
// and KeyPress before the line edit sees them, as the platform's edit window does.
#include "StdCtrls.h"

#include "Fonts_p.h"
#include "GraphicsHost_p.h"
#include "HostDelivery.h"
#include "WindowHost.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

#include <limits>

// ---------------------------------------------------------------------------------------
// The line edit inside the host window

class TEditWidget : public QLineEdit {
public:
    TEditWidget(TCustomEdit* edit, TWindowHost* host) : QLineEdit(host), FEdit(edit), FHost(host) {
        setFrame(false);
        setAutoFillBackground(true);
        // The platform's edit holds far more than Qt's default of 32767 characters.
        setMaxLength(std::numeric_limits<int>::max());
        host->setFocusProxy(this);
        host->installEventFilter(this);
        connect(this, &QLineEdit::textEdited, this,
                [this] { CatchAtHostBoundary([this] { TextEdited(); }); });
    }

    // The control lets go of its window; events still arriving are dropped.
    void Detach() { FEdit = nullptr; }

    void FitClientArea() {
        if (FHost->Client()) setGeometry(ToQRect(FHost->Client()->ClientArea()));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == FHost && e->type() == QEvent::Resize) FitClientArea();
        return QLineEdit::eventFilter(watched, e);
    }

    // Its events reach the edit's handlers as the host window's do.
    bool event(QEvent* e) override {
        const THostDeliveryScope delivery;
        return QLineEdit::event(e);
    }

    // Keys end here: one the line edit leaves would reach the host window and be
    // delivered a second time.
    void keyPressEvent(QKeyEvent* e) override {
        CatchAtHostBoundary([&] { HandleKey(e); });
        e->accept();
    }

    void keyReleaseEvent(QKeyEvent* e) override {
        e->accept();
        if (!FEdit) return;
        unsigned short key = VirtualKeyOf(*e);
        if (key != 0)
            CatchAtHostBoundary([&] {
                FEdit->KeyUp(key, ShiftStateOf(e->modifiers(), QApplication::mouseButtons()));
            });
    }

    void mouseDoubleClickEvent(QMouseEvent* e) override {
        QPointer<TEditWidget> alive(this);
        QLineEdit::mouseDoubleClickEvent(e); // selects the word first, as the platform does
        if (alive && FEdit && e->button() == Qt::LeftButton)
            CatchAtHostBoundary([this] { FEdit->DblClick(); });
    }

    // The host window takes the focus events for the control: it is the window the
    // platform knows.
    void focusInEvent(QFocusEvent* e) override {
        QPointer<TWindowHost> host(FHost);
        QLineEdit::focusInEvent(e);
        if (host && FEdit && host->Client())
            CatchAtHostBoundary([&] { host->Client()->FocusEntered(); });
    }

    void focusOutEvent(QFocusEvent* e) override {
        QPointer<TWindowHost> host(FHost);
        QLineEdit::focusOutEvent(e);
        if (host && FEdit && host->Client())
            CatchAtHostBoundary([&] { host->Client()->FocusLeft(); });
    }

private:
    void HandleKey(QKeyEvent* e) {
        if (!FEdit) return;
        QPointer<TEditWidget> alive(this);
        auto gone = [&] { return !alive || !FEdit; };
        unsigned short key = VirtualKeyOf(*e);
        const TShiftState shift = ShiftStateOf(e->modifiers(), QApplication::mouseButtons());
        if (key != 0) {
            FEdit->CNKeyDown(key, shift);
            if (gone() || key == 0) return;
            FEdit->KeyDown(key, shift);
            if (gone() || key == 0) return;
        }
        const QByteArray typed = e->text().toLatin1();
        if (typed.size() != 1 || typed[0] == 0) {
            QLineEdit::keyPressEvent(e);
            return;
        }
        char c = typed[0];
        FEdit->KeyPress(c);
        if (gone() || c == 0) return;
        if (c == typed[0])
            QLineEdit::keyPressEvent(e);
        else if (static_cast<unsigned char>(c) >= ' ')
            insert(QString(QLatin1Char(c))); // the handler typed another character
    }

    // A single-line edit holds one line: pasted line breaks and tabs become spaces.
    void TextEdited() {
        QString t = text();
        if (!t.contains(QLatin1Char('\n')) && !t.contains(QLatin1Char('\r')) &&
            !t.contains(QLatin1Char('\t'))) {
            if (FEdit) FEdit->Change();
            return;
        }
        const int fromEnd = static_cast<int>(t.size()) - cursorPosition();
        t.replace(QLatin1String("\r\n"), QLatin1String(" "));
        for (QChar c : {QLatin1Char('\r'), QLatin1Char('\n'), QLatin1Char('\t')})
            t.replace(c, QLatin1Char(' '));
        setText(t);
        setCursorPosition(static_cast<int>(t.size()) - fromEnd);
        if (FEdit) FEdit->Change();
    }

    TCustomEdit* FEdit;
    TWindowHost* const FHost;
};

// ---------------------------------------------------------------------------------------
// TCustomEdit

const TClassInfo& TCustomEdit::StaticClassInfo() {
    using C = TCustomEdit;
    static const TClassInfo info{"TCustomEdit",
                                 &TWinControl::StaticClassInfo(),
                                 [](TComponent* owner) { return new C(owner); },
                                 {Prop<C>("Text", TPropType::String, &C::Text, &C::SetText)}};
    return info;
}

TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 121, 21);
    SetTabStop(true);
    SetColor(clWindow);
}

TCustomEdit::~TCustomEdit() {
    // The window goes now, while this is still an edit.
    DestroyWnd();
}

String TCustomEdit::Text() const {
    return FEditor ? FEditor->text().toStdString() : FText;
}

void TCustomEdit::SetText(const String& value) {
    FText = value;
    if (FEditor) FEditor->setText(QString::fromStdString(value));
}

void TCustomEdit::SelectAll() {
    if (FEditor) FEditor->selectAll();
}

int TCustomEdit::SelStart() const {
    if (!FEditor) return 0;
    return FEditor->hasSelectedText() ? FEditor->selectionStart() : FEditor->cursorPosition();
}

int TCustomEdit::SelLength() const {
    return FEditor ? static_cast<int>(FEditor->selectedText().size()) : 0;
}

void TCustomEdit::SetFormatRect(const TRect& rect) {
    FFormatRect = rect;
    FHasFormatRect = true;
    if (!FEditor) return;
    const TRect client = ClientRect();
    FEditor->setTextMargins(rect.Left, rect.Top, std::max(0, client.Right - rect.Right),
                            std::max(0, client.Bottom - rect.Bottom));
}

void TCustomEdit::ScrollCaret() {
    // Setting the caret where it is makes the line edit scroll it into view.
    if (FEditor) FEditor->setCursorPosition(FEditor->cursorPosition());
}

void TCustomEdit::SetColor(TColor v) {
    TWinControl::SetColor(v);
    if (!FEditor) return;
    QPalette palette = FEditor->palette();
    palette.setColor(QPalette::Base, HostColor(v));
    FEditor->setPalette(palette);
}

void TCustomEdit::CNKeyDown(unsigned short&, TShiftState) {}

void TCustomEdit::Change() {
    OnChange(this);
}

void TCustomEdit::CreateWnd() {
    TWinControl::CreateWnd();
    FEditor = new TEditWidget(this, Host());
    FEditor->setFont(HostFont(Font()));
    FEditor->setText(QString::fromStdString(FText));
    FEditor->FitClientArea();
    SetColor(Color());
    if (FHasFormatRect) SetFormatRect(FFormatRect);
    FEditor->show();
}

void TCustomEdit::DestroyWnd() {
    if (FEditor) {
        FText = Text();
        FEditor->Detach();
        // Qt may still be inside the line edit (a key, a focus change that ended the edit)
        // or painting the window around it, with the line edit on its list: it keeps its
        // place among the widgets, hidden, until Qt is done with it.
        FEditor->hide();
        DeleteHostWindow(FEditor);
        FEditor = nullptr;
    }
    TWinControl::DestroyWnd();
}

void TCustomEdit::FontChanged() {
    TWinControl::FontChanged();
    if (FEditor) FEditor->setFont(HostFont(Font()));
}
