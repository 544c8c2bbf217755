// QalixButtonGroup: the enhanced button group as a Qt widget. Buttons with captions (up to
// three lines, separated by tabs), icons, hints and data, in a grid that scrolls
// vertically; hot tracking, selection in group style, keyboard navigation and drag
// reordering come from the control it owns (TButtonGroupEx, reachable through control()).
#pragma once

#include "QalixExport.h"
#include "QalixItem.h"
#include "QalixWidget.h"

#include <QColor>
#include <QIcon>
#include <QString>
#include <QVariant>

class TButtonGroupEx;
class QalixIconList;

class QALIX_EXPORT QalixButtonGroup : public QalixWidget {
    Q_OBJECT
    Q_PROPERTY(int count READ count)
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentChanged)
    Q_PROPERTY(int buttonWidth READ buttonWidth WRITE setButtonWidth)
    Q_PROPERTY(int buttonHeight READ buttonHeight WRITE setButtonHeight)
    Q_PROPERTY(Options options READ options WRITE setOptions)
    Q_PROPERTY(QSize iconSize READ iconSize WRITE setIconSize)
    Q_PROPERTY(bool autoSize READ autoSize WRITE setAutoSize)
    Q_PROPERTY(bool wordWrap READ wordWrap WRITE setWordWrap)
    Q_PROPERTY(bool showToolTips READ showToolTips WRITE setShowToolTips)
    Q_PROPERTY(int textIndent READ textIndent WRITE setTextIndent)
    Q_PROPERTY(FillStyle fillStyle READ fillStyle WRITE setFillStyle)
    Q_PROPERTY(QColor regularButtonColor READ regularButtonColor WRITE setRegularButtonColor)
    Q_PROPERTY(QColor hotButtonColor READ hotButtonColor WRITE setHotButtonColor)
    Q_PROPERTY(QColor selectedButtonColor READ selectedButtonColor WRITE setSelectedButtonColor)
    Q_PROPERTY(QColor edgeButtonColor READ edgeButtonColor WRITE setEdgeButtonColor)
    Q_PROPERTY(QColor glassButtonColor READ glassButtonColor WRITE setGlassButtonColor)

public:
    // The engine's options, bit for bit.
    enum Option {
        AllowReorder = 0x1, // buttons move by drag
        FullSize = 0x2,     // one column as wide as the widget
        GroupStyle = 0x4,   // a click selects: currentIndex
        ShowCaptions = 0x8,
    };
    Q_DECLARE_FLAGS(Options, Option)
    Q_FLAG(Options)

    // A flat fill in the button's colour, or the glass style.
    enum class FillStyle { Flat, Glass };
    Q_ENUM(FillStyle)

    // Readable from the start: one column of full-width buttons with their captions.
    explicit QalixButtonGroup(QWidget* parent = nullptr);
    ~QalixButtonGroup() override;

    // The engine's control this widget shows and owns.
    TButtonGroupEx* control() const;

    // Items. Indexes out of range are a no-op for the setters and removal, and read as
    // an empty value (-1 for indexes, an invalid handle) for the getters.
    Q_INVOKABLE int addButton(const QString& caption, const QIcon& icon = {});
    // At index (0..count; clamped), moving the later buttons down.
    Q_INVOKABLE int insertButton(int index, const QString& caption, const QIcon& icon = {});
    // Removes the button at index.
    Q_INVOKABLE void removeButton(int index);
    // Moves the button at from to index to, as a drag moves it.
    Q_INVOKABLE void moveButton(int from, int to);
    // Removes every button.
    Q_INVOKABLE void clear();
    // The number of buttons.
    int count() const;

    //@{
    // The caption of the button at index: up to three lines, separated by tabs.
    QString caption(int index) const;
    void setCaption(int index, const QString& caption);
    //@}
    //@{
    // The icon of the button at index, drawn at iconSize.
    QIcon icon(int index) const;
    void setIcon(int index, const QIcon& icon);
    //@}
    //@{
    // The hint of the button at index, shown with showToolTips.
    QString toolTip(int index) const;
    void setToolTip(int index, const QString& toolTip);
    //@}
    //@{
    // What the program keeps with the button at index; the widget only stores it.
    QVariant data(int index) const;
    void setData(int index, const QVariant& data);
    //@}

    // A handle to the button at index, which follows it when it moves.
    QalixItem button(int index) const;
    // -1 for a handle to an item gone or of another widget.
    int indexOf(const QalixItem& button) const;

    //@{
    // -1 for none; only GroupStyle keeps one.
    int currentIndex() const;
    void setCurrentIndex(int index);
    //@}

    //@{
    // The width of each button, in pixels; FullSize makes it the widget's width.
    int buttonWidth() const;
    void setButtonWidth(int width);
    //@}
    //@{
    // The height of each button, in pixels.
    int buttonHeight() const;
    void setButtonHeight(int height);
    //@}
    //@{
    // How the buttons look and behave: the Option flags.
    Options options() const;
    void setOptions(Options options);
    //@}
    //@{
    // The size the icons are drawn at.
    QSize iconSize() const;
    void setIconSize(const QSize& size);
    //@}
    //@{
    // The widget's height follows its rows.
    bool autoSize() const;
    void setAutoSize(bool on);
    //@}
    //@{
    // Long captions wrap onto further lines.
    bool wordWrap() const;
    void setWordWrap(bool on);
    //@}
    //@{
    // The buttons' hints show as tool tips.
    bool showToolTips() const;
    void setShowToolTips(bool on);
    //@}
    //@{
    // Extra space before each caption, in pixels.
    int textIndent() const;
    void setTextIndent(int pixels);
    //@}
    //@{
    // How the buttons are filled: flat or glass.
    FillStyle fillStyle() const;
    void setFillStyle(FillStyle style);
    //@}
    //@{
    // The fill of a button neither hot nor selected.
    QColor regularButtonColor() const;
    void setRegularButtonColor(const QColor& color);
    //@}
    //@{
    // The fill of the button under the pointer.
    QColor hotButtonColor() const;
    void setHotButtonColor(const QColor& color);
    //@}
    //@{
    // The fill of the selected button (currentIndex).
    QColor selectedButtonColor() const;
    void setSelectedButtonColor(const QColor& color);
    //@}
    //@{
    // Invalid: the edge follows the fill colour.
    QColor edgeButtonColor() const;
    void setEdgeButtonColor(const QColor& color);
    //@}
    //@{
    // The colour the glass fill blends with each button's own (FillStyle::Glass).
    QColor glassButtonColor() const;
    void setGlassButtonColor(const QColor& color);
    //@}

    // One column as wide as the widest caption, every button showing.
    QSize sizeHint() const override;
    // One button: the smallest size that shows a button whole.
    QSize minimumSizeHint() const override;

signals:
    // A button was clicked, or pressed with Enter or Space.
    void clicked(int index);
    // The button under the pointer; -1 when it left the buttons.
    void highlighted(int index);
    // The selected button changed to index; -1 for none.
    void currentChanged(int index);
    // A drag moved a button.
    void buttonMoved(int from, int to);

protected:
    // The engine's click, after the control's own handling; the window bar acts on it.
    virtual void buttonClicked(int index);
    // The rows the widget is high when autoSize is off; none: as the layout gives it.
    virtual int fixedRows() const { return 0; }
    // Sizes the widget's height to what the control wants.
    void followControlHeight();
    // Keeps the height the control wants when the width changes.
    void resizeEvent(QResizeEvent* event) override;

private:
    class Control;
    void onCurrentChanged();
    QalixIconList* icons() const;

    int m_reportedCurrent = -1;
    bool m_resizing = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(QalixButtonGroup::Options)
