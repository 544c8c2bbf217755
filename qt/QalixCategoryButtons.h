// QalixCategoryButtons: collapsible categories of buttons as a Qt widget. Hot tracking,
// selection, keyboard navigation, the wheel, drag and drop (moving and, with Ctrl,
// copying buttons; reordering categories), in-place editing and type to filter come from
// the control it owns (TCategoryButtonsEx, reachable through control()).
//
// Categories are addressed by index, buttons by their category's index and their own;
// -1 as a button index means the category itself. Indexes out of range are a no-op for
// the setters and removal, and read as an empty value for the getters. A QalixItem
// handle stays with its item through moves and reads as invalid once the item is gone.
#pragma once

#include "QalixExport.h"
#include "QalixItem.h"
#include "QalixWidget.h"

#include <QColor>
#include <QIcon>
#include <QString>
#include <QVariant>

class TBaseItem;
class TCategoryButtonsEx;
class QalixIconList;

class QALIX_EXPORT QalixCategoryButtons : public QalixWidget {
    Q_OBJECT
    Q_PROPERTY(int categoryCount READ categoryCount)
    Q_PROPERTY(int buttonWidth READ buttonWidth WRITE setButtonWidth)
    Q_PROPERTY(int buttonHeight READ buttonHeight WRITE setButtonHeight)
    Q_PROPERTY(Options options READ options WRITE setOptions)
    Q_PROPERTY(Qt::Orientation flow READ flow WRITE setFlow)
    Q_PROPERTY(QSize iconSize READ iconSize WRITE setIconSize)
    Q_PROPERTY(bool wordWrap READ wordWrap WRITE setWordWrap)
    Q_PROPERTY(bool showToolTips READ showToolTips WRITE setShowToolTips)
    Q_PROPERTY(FillStyle fillStyle READ fillStyle WRITE setFillStyle)
    Q_PROPERTY(QColor regularButtonColor READ regularButtonColor WRITE setRegularButtonColor)
    Q_PROPERTY(QColor hotButtonColor READ hotButtonColor WRITE setHotButtonColor)
    Q_PROPERTY(QColor selectedButtonColor READ selectedButtonColor WRITE setSelectedButtonColor)
    Q_PROPERTY(QColor edgeButtonColor READ edgeButtonColor WRITE setEdgeButtonColor)
    Q_PROPERTY(QColor glassButtonColor READ glassButtonColor WRITE setGlassButtonColor)
    Q_PROPERTY(QColor backgroundGradientColor READ backgroundGradientColor WRITE
                   setBackgroundGradientColor)
    Q_PROPERTY(QString filterText READ filterText WRITE setFilterText NOTIFY filterChanged)
    Q_PROPERTY(int matchCount READ matchCount NOTIFY filterChanged)

public:
    // The engine's options, bit for bit.
    enum Option {
        AllowReorder = 0x1,
        AllowCopyingButtons = 0x2,
        FullSize = 0x4,
        GradientFill = 0x8,
        ShowCaptions = 0x10,
        VerticalCategoryCaptions = 0x20,
        BoldCaptions = 0x40,
        UsePlusMinus = 0x80,
        CaptionOnlyBorder = 0x100,
        TypeToFilter = 0x200,
        // Alt+arrows move, copy, collapse and expand; Ctrl+Z and Ctrl+Shift+Z undo and redo.
        KeyboardReorder = 0x400,
    };
    Q_DECLARE_FLAGS(Options, Option)
    Q_FLAG(Options)

    // A flat fill in the button's colour, or the glass style.
    enum class FillStyle { Flat, Glass };
    Q_ENUM(FillStyle)

    // Readable from the start: full-width buttons with captions, bold category captions,
    // drag reordering and type to filter.
    explicit QalixCategoryButtons(QWidget* parent = nullptr);
    ~QalixCategoryButtons() override;

    // The engine's control this widget shows and owns.
    TCategoryButtonsEx* control() const;

    // Categories.
    Q_INVOKABLE int addCategory(const QString& caption);
    // At index (0..categoryCount; clamped).
    Q_INVOKABLE int insertCategory(int index, const QString& caption);
    // Removes the category at index category with its buttons.
    Q_INVOKABLE void removeCategory(int category);
    // Moves the category at from to index to.
    Q_INVOKABLE void moveCategory(int from, int to);
    // Removes every category.
    Q_INVOKABLE void clear();
    // The number of categories.
    int categoryCount() const;
    //@{
    // A collapsed category shows only its header.
    bool isCollapsed(int category) const;
    void setCollapsed(int category, bool collapsed);
    //@}

    // Buttons.
    Q_INVOKABLE int addButton(int category, const QString& caption, const QIcon& icon = {});
    // At index in category (0..buttonCount; clamped), moving the later buttons along.
    Q_INVOKABLE int insertButton(int category, int index, const QString& caption,
                                 const QIcon& icon = {});
    // Removes the button at index of category.
    Q_INVOKABLE void removeButton(int category, int index);
    // To index of toCategory (clamped), as a drag moves it.
    Q_INVOKABLE void moveButton(int category, int index, int toCategory, int toIndex);
    // The number of buttons in category.
    int buttonCount(int category) const;

    // Handles and the item's place: category and button index (-1 for a category);
    // both -1 for a handle to nothing of this widget.
    QalixItem item(int category, int index = -1) const;
    // The category of item, or the category item is.
    int categoryOf(const QalixItem& item) const;
    // The button index of item in its category; -1 for a category.
    int indexOf(const QalixItem& item) const;

    //@{
    // What an item shows and carries, by handle; nothing for an invalid one.
    QString caption(const QalixItem& item) const;
    void setCaption(const QalixItem& item, const QString& caption);
    //@}
    //@{
    // The icon of a button, drawn at iconSize.
    QIcon icon(const QalixItem& item) const;
    void setIcon(const QalixItem& item, const QIcon& icon);
    //@}
    //@{
    // The hint of a button, shown with showToolTips.
    QString toolTip(const QalixItem& item) const;
    void setToolTip(const QalixItem& item, const QString& toolTip);
    //@}
    //@{
    // What the program keeps with an item; the widget only stores it.
    QVariant data(const QalixItem& item) const;
    void setData(const QalixItem& item, const QVariant& data);
    //@}

    //@{
    // The selected item; an invalid handle for none.
    QalixItem currentItem() const;
    void setCurrentItem(const QalixItem& item);
    //@}
    // Opens the caption editor over the item; false when it did not open.
    Q_INVOKABLE bool editItem(int category, int index = -1);

    //@{
    // The width of each button, in pixels; FullSize makes it the width of the flow.
    int buttonWidth() const;
    void setButtonWidth(int width);
    //@}
    //@{
    // The height of each button, in pixels.
    int buttonHeight() const;
    void setButtonHeight(int height);
    //@}
    //@{
    // How the categories and buttons look and behave: the Option flags.
    Options options() const;
    void setOptions(Options options);
    //@}
    //@{
    // The categories laid out top to bottom (Qt::Vertical) or side by side
    // (Qt::Horizontal).
    Qt::Orientation flow() const;
    void setFlow(Qt::Orientation flow);
    //@}
    //@{
    // The size the icons are drawn at.
    QSize iconSize() const;
    void setIconSize(const QSize& size);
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
    // The fill of the selected button (currentItem).
    QColor selectedButtonColor() const;
    void setSelectedButtonColor(const QColor& color);
    //@}
    //@{
    // The colour of the buttons' edges.
    QColor edgeButtonColor() const;
    void setEdgeButtonColor(const QColor& color);
    //@}
    //@{
    // The colour the glass fill blends with each button's own (FillStyle::Glass).
    QColor glassButtonColor() const;
    void setGlassButtonColor(const QColor& color);
    //@}
    //@{
    // Invalid: a plain background.
    QColor backgroundGradientColor() const;
    void setBackgroundGradientColor(const QColor& color);
    //@}
    //@{
    // The text that filters the buttons (typed with TypeToFilter, or set); empty shows them all.
    QString filterText() const;
    void setFilterText(const QString& text);
    //@}
    // Buttons the filter shows (all without one).
    int matchCount() const;

    // Whether a step of the user's moves, copies, category reorders and caption edits
    // (KeyboardReorder) can be taken back.
    bool canUndo() const;
    // Whether a step taken back can be made again.
    bool canRedo() const;
    // Forgets every step taken and taken back.
    Q_INVOKABLE void clearUndo();

    // The arrangement (orders, collapsed categories, copies, edited captions), for a
    // settings file.
    QByteArray saveState() const;
    // Applies a saved arrangement; refuses a damaged or foreign state whole, false with the
    // reason in error.
    bool restoreState(const QByteArray& state, QString* error = nullptr);

    // One column as wide as the widest caption, every category expanded.
    QSize sizeHint() const override;
    // Room for one button.
    QSize minimumSizeHint() const override;

public slots:
    // Takes back the user's last step (Ctrl+Z).
    void undo();
    // Makes the last step taken back again (Ctrl+Shift+Z).
    void redo();
    // Collapses every category.
    void collapseAll();
    // Expands every category.
    void expandAll();

signals:
    // A button was clicked, or pressed with Enter or Space.
    void clicked(int category, int index);
    // A category's header was clicked.
    void categoryClicked(int category);
    // The button under the pointer; (-1, -1) when it left the buttons.
    void highlighted(int category, int index);
    // The selected item: a button, a category (index -1), or none (-1, -1).
    void currentChanged(int category, int index);
    // A category was collapsed to its header.
    void categoryCollapsed(int category);
    // A category was expanded to show its buttons.
    void categoryExpanded(int category);
    // Drags: a button now at index of category; a copy made there; a category moved.
    void buttonMoved(int category, int index);
    // A drag with Ctrl copied a button; the copy is at index of category.
    void buttonCopied(int category, int index);
    // A drag moved a category, now at index category.
    void categoryMoved(int category);
    // The caption editor closed; with the text kept, or without.
    void editingFinished(int category, int index, const QString& text);
    // The caption editor closed without a change; index -1 for a category.
    void editingCancelled(int category, int index);
    // The filter text changed; matchCount buttons match it.
    void filterChanged(const QString& text, int matchCount);

private:
    QalixIconList* icons() const;
    TBaseItem* engineItem(const QalixItem& item) const;
    // Emits signal with the place of item, after the control's own handling.
    template <class Signal, class... Args>
    void emitAt(TBaseItem* item, Signal signal, Args... args);
};

Q_DECLARE_OPERATORS_FOR_FLAGS(QalixCategoryButtons::Options)
