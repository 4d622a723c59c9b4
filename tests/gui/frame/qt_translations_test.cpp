#include "gui/frame/QtTranslations.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTranslator>

#include <gtest/gtest.h>

// Qt's own dialogs speak German: the standard buttons and the file chooser's labels.
TEST(QtTranslations, StandardButtonsAndFileDialogAreGerman)
{
    QTranslator* translator = rh::installGermanQtTranslations(*qApp);
    ASSERT_NE(translator, nullptr) << "Qt's German translations are not installed";

    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), "Abbrechen");
    EXPECT_EQ(box.button(QDialogButtonBox::Apply)->text(), "Anwenden");

    QFileDialog dialog(nullptr, "Öffnen");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QStringList labels;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        labels << label->text().remove('&');
    EXPECT_TRUE(labels.join('|').contains("Dateiname")) << labels.join('|').toStdString();

    QCoreApplication::removeTranslator(translator);
    delete translator;
}
