#include "app/CAboutDlg.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

CAboutDlg::CAboutDlg(const QString& versionText, QWidget* parent)
    : QDialog(parent), m_stcVersion(new QLabel(this))
{
    setWindowTitle(QStringLiteral("バージョン情報 Selbrook"));
    m_stcVersion->setObjectName(QString::fromLatin1(kVersionLabelName));
    m_stcVersion->setText(QStringLiteral("Selbrook, Version %1").arg(versionText));
    auto* icon = new QLabel(this);
    // Without an application icon the style's computer icon stands in, at the same 32 by 32
    // pixels.
    icon->setPixmap(QApplication::windowIcon().isNull()
                        ? style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32)
                        : QApplication::windowIcon().pixmap(32, 32));
    auto* copyright = new QLabel(QStringLiteral("Copyright (C) Tavrel Inc."), this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* texts = new QVBoxLayout;
    texts->addWidget(m_stcVersion);
    texts->addWidget(copyright);
    auto* row = new QHBoxLayout;
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addLayout(texts, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
    // Comes last: the size hint counts only what the layout already holds.
    setFixedSize(sizeHint());
}

QString CAboutDlg::VersionLabelText() const
{
    return m_stcVersion->text();
}
