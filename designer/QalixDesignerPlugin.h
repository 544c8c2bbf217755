// The Qt Designer plugin: QalixButtonGroup, QalixCategoryButtons and QalixWindowBar in a
// widget box group of their own, with their properties in the property editor. Forms
// loaded with QUiLoader create the widgets through the same plugin.
#pragma once

#include <QIcon>
#include <QObject>
#include <QSize>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <functional>

// One widget as Designer offers it.
class QalixDesignerWidget : public QObject, public QDesignerCustomWidgetInterface {
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)
public:
    struct Description {
        QString className;
        QString toolTip;
        QString whatsThis;
        QIcon icon;
        QSize defaultSize;
        std::function<QWidget*(QWidget* parent)> create;
        // A few items, so that a widget dropped on a form in Designer shows what it draws;
        // the form keeps none of them.
        std::function<void(QWidget* widget)> addSampleItems;
    };

    QalixDesignerWidget(Description description, QObject* parent);

    QString name() const override;
    QString group() const override;
    QString toolTip() const override;
    QString whatsThis() const override;
    QString includeFile() const override;
    QIcon icon() const override;
    bool isContainer() const override;
    QWidget* createWidget(QWidget* parent) override;
    bool isInitialized() const override;
    void initialize(QDesignerFormEditorInterface* core) override;
    QString domXml() const override;

private:
    Description m_description;
    // Set by Designer only; QUiLoader creates widgets without initializing the plugin.
    QDesignerFormEditorInterface* m_core = nullptr;
};

class QalixDesignerPlugin : public QObject, public QDesignerCustomWidgetCollectionInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface")
    Q_INTERFACES(QDesignerCustomWidgetCollectionInterface)
public:
    explicit QalixDesignerPlugin(QObject* parent = nullptr);

    QList<QDesignerCustomWidgetInterface*> customWidgets() const override;

private:
    QList<QDesignerCustomWidgetInterface*> m_widgets;
};
