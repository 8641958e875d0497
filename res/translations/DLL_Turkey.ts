<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr" sourcelanguage="zh_CN">
<context>
    <name>brontel::gui::AboutDialog</name>
    <message>
        <location filename="../../src/gui/AboutDialog.cpp" line="14"/>
        <source>关于Brontel</source>
        <translation>Brontel Hakkında</translation>
    </message>
    <message>
        <location filename="../../src/gui/AboutDialog.cpp" line="19"/>
        <source>确定</source>
        <translation>Tamam</translation>
    </message>
</context>
<context>
    <name>brontel::gui::ControlPanel</name>
    <message>
        <location filename="../../src/gui/ControlPanel.cpp" line="71"/>
        <source>状态:</source>
        <translation>Durum:</translation>
    </message>
    <message>
        <location filename="../../src/gui/ControlPanel.cpp" line="73"/>
        <source>状态</source>
        <translation>Durum</translation>
    </message>
    <message>
        <location filename="../../src/gui/ControlPanel.cpp" line="85"/>
        <source>控制:</source>
        <translation>Kontrol:</translation>
    </message>
    <message>
        <location filename="../../src/gui/ControlPanel.cpp" line="95"/>
        <source>开始工作</source>
        <translation>İşi başlat</translation>
    </message>
    <message>
        <location filename="../../src/gui/ControlPanel.cpp" line="96"/>
        <source>暂停工作</source>
        <translation>İşi duraklat</translation>
    </message>
    <message>
        <location filename="../../src/gui/ControlPanel.cpp" line="97"/>
        <source>删除任务</source>
        <translation>İşleri Sil</translation>
    </message>
    <message>
        <location filename="../../src/gui/ControlPanel.cpp" line="98"/>
        <source>清洗喷头</source>
        <translation>Kafaları temizle</translation>
    </message>
    <message>
        <location filename="../../src/gui/ControlPanel.cpp" line="99"/>
        <source>风扇开关</source>
        <translation>Fan aç/kapat</translation>
    </message>
    <message>
        <location filename="../../src/gui/ControlPanel.cpp" line="100"/>
        <source>设置起点</source>
        <translation>Başlangıç noktasını ayarla</translation>
    </message>
    <message>
        <location filename="../../src/gui/ControlPanel.cpp" line="101"/>
        <source>回到起点</source>
        <translation>Başlangıç noktasına dön</translation>
    </message>
    <message>
        <location filename="../../src/gui/ControlPanel.cpp" line="102"/>
        <source>回到原点</source>
        <translation>Orijine dön</translation>
    </message>
    <message>
        <location filename="../../src/gui/ControlPanel.cpp" line="103"/>
        <source>向上移动</source>
        <translation>Yukarı taşı</translation>
    </message>
    <message>
        <location filename="../../src/gui/ControlPanel.cpp" line="104"/>
        <source>向左移动</source>
        <translation>Sola taşı</translation>
    </message>
    <message>
        <location filename="../../src/gui/ControlPanel.cpp" line="105"/>
        <source>向下移动</source>
        <translation>Aşağı taşı</translation>
    </message>
    <message>
        <location filename="../../src/gui/ControlPanel.cpp" line="106"/>
        <source>向右移动</source>
        <translation>Sağa taşı</translation>
    </message>
</context>
<context>
    <name>brontel::gui::DrawingView</name>
    <message>
        <location filename="../../src/gui/DrawingView.cpp" line="52"/>
        <source>全选</source>
        <translation>Tümünü Seç</translation>
    </message>
    <message>
        <location filename="../../src/gui/DrawingView.cpp" line="53"/>
        <source>旋转90度</source>
        <translation>90 Derece Döndür</translation>
    </message>
    <message>
        <location filename="../../src/gui/DrawingView.cpp" line="54"/>
        <source>(X向)进纸方向手动分页</source>
        <translation>(X) Kağıt Besleme Yönünde Elle Böl</translation>
    </message>
    <message>
        <location filename="../../src/gui/DrawingView.cpp" line="55"/>
        <source>(Y向)纸宽方向手动分页</source>
        <translation>(Y) Kağıt Genişliği Yönünde Elle Böl</translation>
    </message>
    <message>
        <location filename="../../src/gui/DrawingView.cpp" line="56"/>
        <source>图形平移至左下角</source>
        <translation>Çizimi Sol Alt Köşeye Taşı</translation>
    </message>
    <message>
        <location filename="../../src/gui/DrawingView.cpp" line="57"/>
        <source>删除线条	DEL</source>
        <translation>Çizgileri Sil	DEL</translation>
    </message>
    <message>
        <location filename="../../src/gui/DrawingView.cpp" line="58"/>
        <source>图形镜像</source>
        <translation>Çizimi Aynala</translation>
    </message>
</context>
<context>
    <name>brontel::gui::JobListView</name>
    <message>
        <location filename="../../src/gui/JobListView.cpp" line="53"/>
        <source>设置状态</source>
        <translation>Durumu Ayarla</translation>
    </message>
    <message>
        <location filename="../../src/gui/JobListView.cpp" line="54"/>
        <source>自动</source>
        <translation>Otomatik</translation>
    </message>
    <message>
        <location filename="../../src/gui/JobListView.cpp" line="55"/>
        <source>手动</source>
        <translation>Elle</translation>
    </message>
    <message>
        <location filename="../../src/gui/JobListView.cpp" line="56"/>
        <source>已完成</source>
        <translation>Tamamlandı</translation>
    </message>
    <message>
        <location filename="../../src/gui/JobListView.cpp" line="57"/>
        <source>修改份数</source>
        <translation>Kopya Sayısını Değiştir</translation>
    </message>
    <message>
        <location filename="../../src/gui/JobListView.cpp" line="58"/>
        <source>修改起始位置</source>
        <translation>Başlangıç Konumunu Değiştir</translation>
    </message>
    <message>
        <location filename="../../src/gui/JobListView.cpp" line="59"/>
        <source>移至最前</source>
        <translation>En Öne Taşı</translation>
    </message>
    <message>
        <location filename="../../src/gui/JobListView.cpp" line="60"/>
        <source>合并到一个文件</source>
        <translation>Tek İşte Birleştir</translation>
    </message>
    <message>
        <location filename="../../src/gui/JobListView.cpp" line="61"/>
        <source>删除所选	 DEL</source>
        <translation>Seçilenleri Sil	 DEL</translation>
    </message>
    <message>
        <location filename="../../src/gui/JobListView.cpp" line="62"/>
        <source>删除“已完成”</source>
        <translation>&quot;Tamamlanan&quot; İşleri Sil</translation>
    </message>
    <message>
        <location filename="../../src/gui/JobListView.cpp" line="63"/>
        <source>删除所有</source>
        <translation>Tümünü Sil</translation>
    </message>
</context>
<context>
    <name>brontel::gui::MachineParamsDialog</name>
    <message>
        <location filename="../../src/gui/MachineParamsDialog.cpp" line="52"/>
        <source>机器设置</source>
        <translation>Makine Ayarları</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsDialog.cpp" line="55"/>
        <source>基本参数</source>
        <translation>Temel Parametreler</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsDialog.cpp" line="59"/>
        <location filename="../../src/gui/MachineParamsDialog.cpp" line="97"/>
        <source>高级参数</source>
        <translation>Gelişmiş Parametreler</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsDialog.cpp" line="63"/>
        <source>自动绘图</source>
        <translation>Otomatik Çizim</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsDialog.cpp" line="80"/>
        <source>数据目录1接收0.025mm单位的plt文件，数据目录2接收0.0254mm单位的plt文件；放入目录的文件加入列表后即从目录中删除。</source>
        <translation>Veri dizini 1 0,025 mm birimli plt dosyalarını, veri dizini 2 0,0254 mm birimlileri alır; buraya konan dosyalar iş listesine eklenince silinir.</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsDialog.cpp" line="98"/>
        <source>恢复默认</source>
        <translation>Varsayılanları Geri Yükle</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsDialog.cpp" line="99"/>
        <source>截图保存</source>
        <translation>Ekran Görüntüsünü Kaydet</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsDialog.cpp" line="114"/>
        <source>确定</source>
        <translation>Tamam</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsDialog.cpp" line="115"/>
        <source>取消</source>
        <translation>İptal</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="10"/>
        <source>X向1米实际输出(mm)</source>
        <translation>X yönünde 1 m için gerçek çıktı (mm)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="11"/>
        <source>Y向1米实际输出(mm)</source>
        <translation>Y yönünde 1 m için gerçek çıktı (mm)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="12"/>
        <source>2#喷头位置(100~250栅格)</source>
        <translation>2. kafa konumu (100~250 piksel)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="13"/>
        <source>来回校正(0~40栅格)</source>
        <translation>Çift yön düzeltmesi (0~40 piksel)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="14"/>
        <source>1#2#喷头X向重合点数(0~10)</source>
        <translation>1./2. kafa X örtüşmesi (0~10 nozul)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="15"/>
        <source>自动分页宽度(纸宽)(mm)</source>
        <translation>Otomatik bölme genişliği (kâğıt genişliği) (mm)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="16"/>
        <source>机器实际长度(500~3500mm)</source>
        <translation>Makine uzunluğu (500~3500mm)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="17"/>
        <source>线宽(1~20像素)</source>
        <translation>Çizgi kalınlığı (1~20 piksel)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="18"/>
        <source>打印起点调整(mm)</source>
        <translation>Baskı başlangıç ayarı (mm)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="19"/>
        <source>图形之间走纸向间距(0~250mm)</source>
        <translation>Çizimler arası besleme boşluğu (0~250mm)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="20"/>
        <source>X(走纸)轴每mm脉冲数(脉冲/mm):</source>
        <translation>X (besleme) ekseni mm başına darbe (darbe/mm):</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="21"/>
        <source>Y轴(小车轴)每mm像素值(栅格/mm):</source>
        <translation>Y (taşıyıcı) ekseni mm başına piksel (piksel/mm):</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="22"/>
        <source>喷头左右两列距离(20~40栅格):</source>
        <translation>Nozul sütunları arası mesafe (20~40 piksel):</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="23"/>
        <source>喷墨空走距离(40~200)(mm):</source>
        <translation>Boşta hızlanma mesafesi (40~200)(mm):</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="24"/>
        <source>喷墨间隔脉冲数(4~20)(脉冲):</source>
        <translation>Püskürtme pikseli başına darbe (4~20)(darbe):</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="25"/>
        <source>小车起始速度(100~200)</source>
        <translation>Taşıyıcı başlangıç hızı (100~200)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="26"/>
        <source>小车最大速度(400~999)</source>
        <translation>Taşıyıcı azami hızı (400~999)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="27"/>
        <source>刹车距离(15~60mm)</source>
        <translation>Fren mesafesi (15~60mm)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="28"/>
        <source>Dxf文件单位(1,10,40,100,400)</source>
        <translation>DXF dosya birimi (1,10,40,100,400)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="29"/>
        <source>绘图仪IP(重启生效):</source>
        <translation>Çizici IP (yeniden başlatınca):</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="30"/>
        <source>启用1#喷头</source>
        <translation>1. kafayı etkinleştir</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="31"/>
        <source>启用2#喷头</source>
        <translation>2. kafayı etkinleştir</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="32"/>
        <source>双向打印</source>
        <translation>Çift yönlü baskı</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="33"/>
        <source>自动清洗喷头</source>
        <translation>Kafaları otomatik temizle</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="34"/>
        <source>宽幅模式(超宽时先旋转再分页)</source>
        <translation>Geniş mod (çok genişse bölmeden önce döndür)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="35"/>
        <source>自动开始打印</source>
        <translation>Baskıyı otomatik başlat</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="36"/>
        <source>在图形结尾添加虚线标记</source>
        <translation>Her çizimin sonuna kesikli işaret ekle</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="37"/>
        <source>自动删除列表中已经完成的项</source>
        <translation>Biten işleri listeden otomatik kaldır</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="38"/>
        <source>打印完成后X轴回原点(仅对桌面式打印有效)</source>
        <translation>Baskıdan sonra X orijine dönsün (yalnızca masaüstü tipi)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="39"/>
        <source>桌面式打印</source>
        <translation>Masaüstü tipi baskı</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="40"/>
        <source>备份打印文件到数据目录下的&quot;bak&quot;目录中</source>
        <translation>Çizim dosyalarını veri dizinindeki "bak" klasörüne yedekle</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="41"/>
        <source>当前设置的目录非空，
如果设置成自动绘图目录，
当前目录下的文件将被删除。
是否继续？</source>
        <translation>Seçilen dizin boş değil.
Otomatik çizim dizini yapılırsa
içindeki dosyalar silinecek.
Devam edilsin mi?</translation>
    </message>
</context>
<context>
    <name>brontel::gui::MainWindow</name>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="156"/>
        <source>文件(&amp;F)</source>
        <translation>Dosya(&amp;F)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="157"/>
        <source>添加打印文件(plt,dxf)	(&amp;A)</source>
        <translation>Baskı Dosyası Ekle (plt, dxf)	(&amp;A)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="158"/>
        <source>打开调机文件	(&amp;T)</source>
        <translation>Test Çizimini Aç	(&amp;T)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="165"/>
        <source>打开保存的工作列表	(&amp;O)</source>
        <translation>Kayıtlı İş Listesini Aç	(&amp;O)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="167"/>
        <source>保存当前工作列表	(&amp;S)</source>
        <translation>İş Listesini Kaydet	(&amp;S)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="169"/>
        <source>当前列表导出为plt	(&amp;E)</source>
        <translation>Listeyi PLT Olarak Dışa Aktar	(&amp;E)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="171"/>
        <source>退出	(&amp;X)</source>
        <translation>Çıkış	(&amp;X)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="173"/>
        <source>编辑(&amp;E)</source>
        <translation>Düzen(&amp;E)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="174"/>
        <source>撤销	(Ctrl+Z)</source>
        <translation>Geri Al	(Ctrl+Z)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="175"/>
        <source>重做	(Ctrl+Y)</source>
        <translation>Yinele	(Ctrl+Y)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="177"/>
        <source>Language(&amp;L)</source>
        <translation>Dil(&amp;L)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="179"/>
        <source>简体中文	(&amp;S)</source>
        <translation>Basitleştirilmiş Çince	(&amp;S)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="179"/>
        <source>English	(&amp;E)</source>
        <translation>English	(&amp;E)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="179"/>
        <source>Turkey	(&amp;T)</source>
        <translation>Türkçe	(&amp;T)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="179"/>
        <source>Korean	(&amp;K)</source>
        <translation>Korece	(&amp;K)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="188"/>
        <source>设置(&amp;S)</source>
        <translation>Ayarlar(&amp;S)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="189"/>
        <source>联机方式</source>
        <translation>Bağlantı</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="192"/>
        <source>网口</source>
        <translation>Ağ</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="201"/>
        <source>机器参数	(&amp;P)</source>
        <translation>Makine Parametreleri	(&amp;P)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="202"/>
        <source>厂商设置	(&amp;F)</source>
        <translation>Üretici Ayarları	(&amp;F)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="203"/>
        <source>绘图单位	(&amp;U)</source>
        <translation>Çizim Birimi	(&amp;U)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="205"/>
        <source>帮助(&amp;H)</source>
        <translation>Yardım(&amp;H)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="206"/>
        <source>关于 Brontel(&amp;A)...</source>
        <translation>Brontel Hakkında(&amp;A)...</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="209"/>
        <source>添加一个plt文件</source>
        <translation>Bir PLT dosyası ekle</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="210"/>
        <source>导出列表为plt文件</source>
        <translation>Listeyi PLT dosyası olarak dışa aktar</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="214"/>
        <location filename="../../src/gui/MainWindow.cpp" line="216"/>
        <source>放大</source>
        <translation>Yakınlaştır</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="217"/>
        <location filename="../../src/gui/MainWindow.cpp" line="219"/>
        <source>缩小</source>
        <translation>Uzaklaştır</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="224"/>
        <location filename="../../src/gui/MainWindow.cpp" line="225"/>
        <source>适合屏幕</source>
        <translation>Ekrana Sığdır</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="244"/>
        <source>工具栏</source>
        <translation>Araç Çubuğu</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="255"/>
        <source>添加plt</source>
        <translation>PLT Ekle</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="211"/>
        <location filename="../../src/gui/MainWindow.cpp" line="257"/>
        <source>设置机器参数</source>
        <translation>Makine Parametreleri</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="259"/>
        <source>删除任务</source>
        <translation>İşleri Sil</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="261"/>
        <source>隐藏窗口</source>
        <translation>Pencereyi Gizle</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="262"/>
        <source>控制面板</source>
        <translation>Kontrol Paneli</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="345"/>
        <location filename="../../src/gui/MainWindow.cpp" line="363"/>
        <source>喷墨打印任务(*.sptask)</source>
        <translation>Mürekkep püskürtmeli iş listesi (*.sptask)</translation>
    </message>
</context>
<context>
    <name>brontel::gui::NumberInputDialog</name>
    <message>
        <location filename="../../src/gui/NumberInputDialog.cpp" line="14"/>
        <source>输入</source>
        <translation>Giriş</translation>
    </message>
    <message>
        <location filename="../../src/gui/NumberInputDialog.cpp" line="15"/>
        <source>OK</source>
        <translation>Tamam</translation>
    </message>
    <message>
        <location filename="../../src/gui/NumberInputDialog.cpp" line="30"/>
        <source>请输入一个数字。</source>
        <translation>Lütfen bir sayı girin.</translation>
    </message>
</context>
<context>
    <name>brontel::gui::PasswordDialog</name>
    <message>
        <location filename="../../src/gui/PasswordDialog.cpp" line="12"/>
        <source>输入</source>
        <translation>Giriş</translation>
    </message>
    <message>
        <location filename="../../src/gui/PasswordDialog.cpp" line="15"/>
        <source>OK</source>
        <translation>Tamam</translation>
    </message>
    <message>
        <location filename="../../src/gui/PasswordDialog.cpp" line="19"/>
        <source>请输入密码:</source>
        <translation>Şifre:</translation>
    </message>
</context>
<context>
    <name>brontel::gui::PltUnitDialog</name>
    <message>
        <location filename="../../src/gui/PltUnitDialog.cpp" line="15"/>
        <source>下次打开plt时不弹出此对话框</source>
        <translation>Bir sonraki PLT dosyasında bu pencereyi gösterme</translation>
    </message>
    <message>
        <location filename="../../src/gui/PltUnitDialog.cpp" line="17"/>
        <source>plt文件单位</source>
        <translation>PLT Dosya Birimi</translation>
    </message>
    <message>
        <location filename="../../src/gui/PltUnitDialog.cpp" line="23"/>
        <source>提示:
    对于大多数CAD软件输出的plt, 1个数据单位代表0.0250mm, 这里应该选择“0.0250mm(常规)” 但某些软件(如格博)输出的plt, 1个数据单位代表1mil(即0.0254mm), 这里应该选择“0.0254mm” 如果选择了不合适的绘图单位, 会导致输出的图形尺寸有偏差.</source>
        <translation>Not:
    Çoğu CAD programının yazdığı PLT dosyalarında bir birim 0.0250 mm&apos;dir: &quot;0.0250mm&quot; seçin. Bazı programlar (örneğin Gerber) bir birimi 1 mil (0.0254 mm) olarak yazar: bunlar için &quot;0.0254mm&quot; seçin. Yanlış birimle çizilen boyut hatalı olur.</translation>
    </message>
    <message>
        <location filename="../../src/gui/PltUnitDialog.cpp" line="28"/>
        <source>确定</source>
        <translation>Tamam</translation>
    </message>
    <message>
        <location filename="../../src/gui/PltUnitDialog.cpp" line="29"/>
        <source>取消</source>
        <translation>İptal</translation>
    </message>
    <message>
        <location filename="../../src/gui/PltUnitDialog.cpp" line="34"/>
        <source>绘图单位</source>
        <translation>Çizim birimi</translation>
    </message>
</context>
<context>
    <name>brontel::gui::VendorDialog</name>
    <message>
        <location filename="../../src/gui/VendorDialog.cpp" line="12"/>
        <source>在参数设置界面显示数据目录2</source>
        <translation>Makine parametrelerinde veri klasörü 2&apos;yi göster</translation>
    </message>
    <message>
        <location filename="../../src/gui/VendorDialog.cpp" line="13"/>
        <source>允许移动选中的曲线</source>
        <translation>Seçili eğrilerin taşınmasına izin ver</translation>
    </message>
    <message>
        <location filename="../../src/gui/VendorDialog.cpp" line="15"/>
        <source>厂商设置</source>
        <translation>Üretici Ayarları</translation>
    </message>
    <message>
        <location filename="../../src/gui/VendorDialog.cpp" line="21"/>
        <source>定制功能</source>
        <translation>Özel İşlevler</translation>
    </message>
    <message>
        <location filename="../../src/gui/VendorDialog.cpp" line="25"/>
        <source>关闭</source>
        <translation>Kapat</translation>
    </message>
</context>
</TS>
