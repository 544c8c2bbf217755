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

#include "QalixItem.h"
#include "QalixWidget.h"

#include <QColor>
#include <QIcon>
#include <QString>
#include <QVariant>

class TBaseItem;
class TCategoryButtonsEx;
class QalixIconList;

class QalixCategoryButtons : public QalixWidget {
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

    enum class FillStyle { Flat, Glass };
    Q_ENUM(FillStyle)

    // Readable from the start: full-width buttons with captions, bold category captions,
    // drag reordering and type to filter.
    explicit QalixCategoryButtons(QWidget* parent = nullptr);
    ~QalixCategoryButtons() override;

    TCategoryButtonsEx* control() const;

    // Categories.
    Q_INVOKABLE int addCategory(const QString& caption);
    // At index (0..categoryCount; clamped).
    Q_INVOKABLE int insertCategory(int index, const QString& caption);
    Q_INVOKABLE void removeCategory(int category);
    Q_INVOKABLE void moveCategory(int from, int to);
    Q_INVOKABLE void clear();
    int categoryCount() const;
    bool isCollapsed(int category) const;
    void setCollapsed(int category, bool collapsed);

    // Buttons.
    Q_INVOKABLE int addButton(int category, const QString& caption, const QIcon& icon = {});
    Q_INVOKABLE int insertButton(int category, int index, const QString& caption,
                                 const QIcon& icon = {});
    Q_INVOKABLE void removeButton(int category, int index);
    // To index of toCategory (clamped), as a drag moves it.
    Q_INVOKABLE void moveButton(int category, int index, int toCategory, int toIndex);
    int buttonCount(int category) const;

    // Handles and the item's place: category and button index (-1 for a category);
    // both -1 for a handle to nothing of this widget.
    QalixItem item(int category, int index = -1) const;
    int categoryOf(const QalixItem& item) const;
    int indexOf(const QalixItem& item) const;

    // What an item shows and carries, by handle; nothing for an invalid one.
    QString caption(const QalixItem& item) const;
    void setCaption(const QalixItem& item, const QString& caption);
    QIcon icon(const QalixItem& item) const;
    void setIcon(const QalixItem& item, const QIcon& icon);
    QString toolTip(const QalixItem& item) const;
    void setToolTip(const QalixItem& item, const QString& toolTip);
    QVariant data(const QalixItem& item) const;
    void setData(const QalixItem& item, const QVariant& data);

    // The selected item; an invalid handle for none.
    QalixItem currentItem() const;
    void setCurrentItem(const QalixItem& item);
    // Opens the caption editor over the item; false when it did not open.
    Q_INVOKABLE bool editItem(int category, int index = -1);

    int buttonWidth() const;
    void setButtonWidth(int width);
    int buttonHeight() const;
    void setButtonHeight(int height);
    Options options() const;
    void setOptions(Options options);
    Qt::Orientation flow() const;
    void setFlow(Qt::Orientation flow);
    QSize iconSize() const;
    void setIconSize(const QSize& size);
    bool wordWrap() const;
    void setWordWrap(bool on);
    bool showToolTips() const;
    void setShowToolTips(bool on);
    FillStyle fillStyle() const;
    void setFillStyle(FillStyle style);
    QColor regularButtonColor() const;
    void setRegularButtonColor(const QColor& color);
    QColor hotButtonColor() const;
    void setHotButtonColor(const QColor& color);
    QColor selectedButtonColor() const;
    void setSelectedButtonColor(const QColor& color);
    QColor edgeButtonColor() const;
    void setEdgeButtonColor(const QColor& color);
    QColor glassButtonColor() const;
    void setGlassButtonColor(const QColor& color);
    // Invalid: a plain background.
    QColor backgroundGradientColor() const;
    void setBackgroundGradientColor(const QColor& color);
    QString filterText() const;
    void setFilterText(const QString& text);
    // Buttons the filter shows (all without one).
    int matchCount() const;

    // The user's moves, copies, category reorders and caption edits (KeyboardReorder).
    bool canUndo() const;
    bool canRedo() const;
    Q_INVOKABLE void clearUndo();

    // The arrangement (orders, collapsed categories, copies, edited captions), for a
    // settings file; restoring refuses a damaged or foreign state whole, false with the
    // reason in error.
    QByteArray saveState() const;
    bool restoreState(const QByteArray& state, QString* error = nullptr);

    // One column as wide as the widest caption, every category expanded.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    void undo();
    void redo();
    void collapseAll();
    void expandAll();

signals:
    void clicked(int category, int index);
    void categoryClicked(int category);
    // The button under the pointer; (-1, -1) when it left the buttons.
    void highlighted(int category, int index);
    // The selected item: a button, a category (index -1), or none (-1, -1).
    void currentChanged(int category, int index);
    void categoryCollapsed(int category);
    void categoryExpanded(int category);
    // Drags: a button now at index of category; a copy made there; a category moved.
    void buttonMoved(int category, int index);
    void buttonCopied(int category, int index);
    void categoryMoved(int category);
    // The caption editor closed; with the text kept, or without.
    void editingFinished(int category, int index, const QString& text);
    void editingCancelled(int category, int index);
    void filterChanged(const QString& text, int matchCount);

private:
    QalixIconList* icons() const;
    TBaseItem* engineItem(const QalixItem& item) const;
    // Emits signal with the place of item, after the control's own handling.
    template <class Signal, class... Args>
    void emitAt(TBaseItem* item, Signal signal, Args... args);
};

Q_DECLARE_OPERATORS_FOR_FLAGS(QalixCategoryButtons::Options)
