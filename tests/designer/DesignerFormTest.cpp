// A form made in Qt Designer, loaded as a program loads it: QUiLoader creates the widgets
// through the plugin, sets their properties and makes the form's connections.
#include <QalixButtonGroup.h>
#include <QalixCategoryButtons.h>
#include <QalixWindowBar.h>

#include <QApplication>
#include <QFile>
#include <QPluginLoader>
#include <QSpinBox>
#include <QTest>
#include <QUiLoader>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>
#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<QWidget> LoadForm() {
    QFile file(QStringLiteral(QALIX_TEST_FORM));
    if (!file.open(QIODevice::ReadOnly)) return nullptr;
    QUiLoader loader;
    return std::unique_ptr<QWidget>(loader.load(&file));
}

TEST(DesignerForm, LoadsEachWidgetAsItsOwnClassWithThePropertiesSet) {
    auto form = LoadForm();
    ASSERT_TRUE(form);

    auto* bar = form->findChild<QalixWindowBar*>(QStringLiteral("windowBar"));
    auto* group = form->findChild<QalixButtonGroup*>(QStringLiteral("buttonGroup"));
    auto* categories = form->findChild<QalixCategoryButtons*>(QStringLiteral("categoryButtons"));
    ASSERT_TRUE(bar && group && categories);
    // The bar is a button group too: the name must be the buttonGroup's, not the bar's.
    EXPECT_STREQ(bar->metaObject()->className(), "QalixWindowBar");
    EXPECT_STREQ(group->metaObject()->className(), "QalixButtonGroup");

    EXPECT_EQ(bar->buttonWidth(), 90);
    EXPECT_TRUE(bar->autoSize());
    EXPECT_EQ(group->buttonWidth(), 120);
    EXPECT_EQ(group->buttonHeight(), 30);
    EXPECT_EQ(group->options(), QalixButtonGroup::FullSize | QalixButtonGroup::GroupStyle |
                                    QalixButtonGroup::ShowCaptions);
    EXPECT_EQ(group->fillStyle(), QalixButtonGroup::FillStyle::Flat);
    EXPECT_EQ(group->selectedButtonColor(), QColor(255, 128, 0));
    EXPECT_EQ(categories->flow(), Qt::Horizontal);
    EXPECT_EQ(categories->buttonHeight(), 40);
    EXPECT_EQ(categories->options(),
              QalixCategoryButtons::ShowCaptions | QalixCategoryButtons::TypeToFilter);
    // The sample items Designer shows are not part of a loaded form.
    EXPECT_EQ(group->count(), 0);
    EXPECT_EQ(categories->categoryCount(), 0);
}

TEST(DesignerForm, ConnectionFiresOnARealClick) {
    auto form = LoadForm();
    ASSERT_TRUE(form);
    auto* group = form->findChild<QalixButtonGroup*>(QStringLiteral("buttonGroup"));
    auto* lastClicked = form->findChild<QSpinBox*>(QStringLiteral("lastClicked"));
    ASSERT_TRUE(group && lastClicked);
    for (const char* caption : {"New", "Open", "Save"})
        group->addButton(QString::fromUtf8(caption));
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));

    // The middle of the third row, on the surface the control draws.
    const QPoint third(group->width() / 2, 2 * group->buttonHeight() + group->buttonHeight() / 2);
    QWidget* surface = group->childAt(third);
    ASSERT_TRUE(surface);
    QTest::mouseClick(surface, Qt::LeftButton, {}, surface->mapFrom(group, third));
    EXPECT_EQ(lastClicked->value(), 2);
}

// The plugin as Designer sees it: the three widgets in one group of their own, each with
// what the widget box and the property editor show.
TEST(DesignerPlugin, OffersTheThreeWidgetsInOneGroupOfTheirOwn) {
    QPluginLoader plugin(QStringLiteral(QALIX_TEST_PLUGIN));
    auto* collection = qobject_cast<QDesignerCustomWidgetCollectionInterface*>(plugin.instance());
    ASSERT_TRUE(collection) << plugin.errorString().toStdString();

    QStringList names;
    for (QDesignerCustomWidgetInterface* widget : collection->customWidgets()) {
        SCOPED_TRACE(widget->name().toStdString());
        names << widget->name();
        EXPECT_EQ(widget->group(), QStringLiteral("Qalix Buttons"));
        EXPECT_FALSE(widget->icon().isNull());
        EXPECT_FALSE(widget->toolTip().isEmpty());
        EXPECT_FALSE(widget->whatsThis().isEmpty());
        EXPECT_EQ(widget->includeFile(), widget->name() + QStringLiteral(".h"));
        EXPECT_TRUE(widget->domXml().contains(QStringLiteral("class=\"%1\"").arg(widget->name())));
        EXPECT_TRUE(widget->domXml().contains(QStringLiteral("<width>")));

        std::unique_ptr<QWidget> created(widget->createWidget(nullptr));
        ASSERT_TRUE(created);
        EXPECT_EQ(QString::fromLatin1(created->metaObject()->className()), widget->name());
    }
    EXPECT_EQ(names, QStringList({QStringLiteral("QalixButtonGroup"),
                                  QStringLiteral("QalixCategoryButtons"),
                                  QStringLiteral("QalixWindowBar")}));
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    QApplication app(argc, argv);
    // What QT_PLUGIN_PATH does: the plugin's designer/ folder is under this one.
    QCoreApplication::addLibraryPath(QStringLiteral(QALIX_TEST_PLUGIN_PATH));
    return RUN_ALL_TESTS();
}
