-- Demo content of the question bank: three themes, six library documents, sixteen test
-- items of the four question types, two training programmes, one regulation of each
-- scoring type, two test templates and two ticket sets.
-- The pictures of items 7 and 16 are loaded by the creation tool from pictures/7.png and
-- pictures/16.png.

insert into Tema (TemaCode, TemaLevel, TemaName) values (1, 1, 'Охрана труда');
insert into Tema (TemaCode, TemaLevel, TemaName) values (2, 1, 'Пожарная безопасность');
insert into Tema (TemaCode, TemaLevel, TemaName) values (3, 1, 'Электробезопасность');

insert into Doc (DocCode, DocLevel, DocName, DocFile)
  values (1, 1, 'Инструкция по охране труда для работников офиса', 'ot/instr_ot.htm');
insert into Doc (DocCode, DocLevel, DocName, DocFile)
  values (2, 1, 'Порядок расследования несчастных случаев на производстве', 'ot/rassl.htm');
insert into Doc (DocCode, DocLevel, DocName, DocFile)
  values (3, 1, 'Правила противопожарного режима', 'pb/pravila_pb.htm');
insert into Doc (DocCode, DocLevel, DocName, DocFile)
  values (4, 1, 'Действия при пожаре', 'pb/instr_pb.htm#p2');
insert into Doc (DocCode, DocLevel, DocName, DocFile)
  values (5, 1, 'Правила по охране труда при эксплуатации электроустановок', 'eb/pravila_eb.htm');
insert into Doc (DocCode, DocLevel, DocName, DocFile)
  values (6, 1, 'Группы по электробезопасности', 'eb/pravila_eb.htm#p3');

insert into TemaDoc (TemaCode, TemaLevel, DocCode, DocLevel) values (1, 1, 1, 1);
insert into TemaDoc (TemaCode, TemaLevel, DocCode, DocLevel) values (1, 1, 2, 1);
insert into TemaDoc (TemaCode, TemaLevel, DocCode, DocLevel) values (2, 1, 3, 1);
insert into TemaDoc (TemaCode, TemaLevel, DocCode, DocLevel) values (2, 1, 4, 1);
insert into TemaDoc (TemaCode, TemaLevel, DocCode, DocLevel) values (3, 1, 5, 1);
insert into TemaDoc (TemaCode, TemaLevel, DocCode, DocLevel) values (3, 1, 6, 1);
insert into TemaDoc (TemaCode, TemaLevel, DocCode, DocLevel) values (3, 1, 1, 1);

-- Items. QuestType: 1 choice, 2 sequence, 3 matching, 4 numeric.
-- Choice answers: Correct 1 right, 0 wrong. Sequence answers: AnsCode is the place in the
-- right order. Matching answers: AnsType 1 statement, 2 association; equal Correct codes
-- pair them. Numeric answers: AnsNumber is the expected value, Prec the allowed deviation.

insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode, DocLevel,
  RazdCode, GlavaCode, ParaCode, QuestCode, QuestType, QuestText, HelpFile)
  values (1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
  'Кто проводит вводный инструктаж по охране труда?', 'ot/instr_ot.htm#p1');
insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct)
  values (1, 1, 1, 'Специалист по охране труда или работник, на которого возложены его обязанности', 1);
insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct)
  values (1, 1, 2, 'Любой работник организации по выбору руководителя', 0);
insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct)
  values (1, 1, 3, 'Представитель профсоюза', 0);

insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode, DocLevel,
  RazdCode, GlavaCode, ParaCode, QuestCode, QuestType, QuestText, HelpFile)
  values (2, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1,
  'Какие инструктажи по охране труда проводятся на рабочем месте?', 'ot/instr_ot.htm#p1');
insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct)
  values (2, 1, 1, 'Первичный', 1);
insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct)
  values (2, 1, 2, 'Повторный', 1);
insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct)
  values (2, 1, 3, 'Внеплановый', 1);
insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct)
  values (2, 1, 4, 'Вступительный', 0);

insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode, DocLevel,
  RazdCode, GlavaCode, ParaCode, QuestCode, QuestType, QuestText, HelpFile)
  values (3, 1, 1, 1, 1, 1, 1, 2, 1, 1, 4,
  'Какова нормальная продолжительность рабочего времени в неделю (в часах)?', 'ot/instr_ot.htm#p2');
insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, Correct, AnsNumber, Prec)
  values (3, 1, 1, 0, 40, 0);

-- An item without a library link.
insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode, DocLevel,
  RazdCode, GlavaCode, ParaCode, QuestCode, QuestType, QuestText)
  values (4, 1, 1, 1, 1, 1, 1, 2, 1, 2, 1,
  'Как часто работники проходят повторный инструктаж по охране труда?');
insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct)
  values (4, 1, 1, 'Не реже одного раза в шесть месяцев', 1);
insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct)
  values (4, 1, 2, 'Один раз в два года', 0);
insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct)
  values (4, 1, 3, 'Только при приёме на работу', 0);

-- A question text of two lines.
insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode, DocLevel,
  RazdCode, GlavaCode, ParaCode, QuestCode, QuestType, QuestText, HelpFile)
  values (5, 1, 1, 1, 2, 1, 1, 1, 1, 1, 2,
  'Произошёл несчастный случай на производстве.' || ascii_char(13) || ascii_char(10) ||
  'Установите правильную последовательность действий.', 'ot/rassl.htm#p1');
insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct)
  values (5, 1, 1, 'Организовать первую помощь пострадавшему и при необходимости вызвать скорую помощь', 0);
insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct)
  values (5, 1, 2, 'Сообщить о происшедшем непосредственному руководителю', 0);
insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct)
  values (5, 1, 3, 'Сохранить до начала расследования обстановку на месте происшествия', 0);
insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct)
  values (5, 1, 4, 'Принять участие в расследовании несчастного случая', 0);

insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode, DocLevel,
  RazdCode, GlavaCode, ParaCode, QuestCode, QuestType, QuestText, HelpFile)
  values (6, 1, 1, 1, 2, 1, 1, 2, 1, 1, 3,
  'Установите соответствие между видом несчастного случая и сроком его расследования', 'ot/rassl.htm#p2');
insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct, AnsType)
  values (6, 1, 1, 'Лёгкий несчастный случай', 1, 1);
insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct, AnsType)
  values (6, 1, 2, 'Тяжёлый несчастный случай', 2, 1);
insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct, AnsType)
  values (6, 1, 3, 'В течение 15 календарных дней', 2, 2);
insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct, AnsType)
  values (6, 1, 4, 'В течение 3 календарных дней', 1, 2);

-- The item with a picture.
insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode, DocLevel,
  RazdCode, GlavaCode, ParaCode, QuestCode, QuestType, QuestText, HelpFile, PictFile, PictComment)
  values (7, 1, 2, 1, 3, 1, 1, 1, 1, 1, 1,
  'Что обозначает знак пожарной безопасности, показанный на рисунке?', 'pb/pravila_pb.htm#p2',
  '.png', 'Знак пожарной безопасности');
insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct)
  values (7, 1, 1, 'Место размещения огнетушителя', 1);
insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct)
  values (7, 1, 2, 'Пожарный кран', 0);
insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct)
  values (7, 1, 3, 'Запасный выход', 0);

insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode, DocLevel,
  RazdCode, GlavaCode, ParaCode, QuestCode, QuestType, QuestText, HelpFile)
  values (8, 1, 2, 1, 3, 1, 1, 1, 2, 1, 4,
  'При какой температуре (°C) воспламеняется бумага? Ответ засчитывается с точностью до 10 °C.',
  'pb/pravila_pb.htm#p3');
insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, Correct, AnsNumber, Prec)
  values (8, 1, 1, 0, 233, 10);

insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode, DocLevel,
  RazdCode, GlavaCode, ParaCode, QuestCode, QuestType, QuestText, HelpFile)
  values (9, 1, 2, 1, 4, 1, 1, 1, 1, 1, 2,
  'Установите порядок действий работника, обнаружившего пожар', 'pb/instr_pb.htm#p2');
insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct)
  values (9, 1, 1, 'Сообщить о пожаре в пожарную охрану по телефону 101 или 112', 0);
insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct)
  values (9, 1, 2, 'Оповестить людей и сообщить о пожаре руководителю', 0);
insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct)
  values (9, 1, 3, 'Принять меры по эвакуации людей', 0);
insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct)
  values (9, 1, 4, 'Приступить к тушению пожара первичными средствами, если это безопасно', 0);

insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode, DocLevel,
  RazdCode, GlavaCode, ParaCode, QuestCode, QuestType, QuestText, HelpFile)
  values (10, 1, 2, 1, 4, 1, 1, 1, 2, 1, 1,
  'По каким номерам можно вызвать пожарную охрану с мобильного телефона?', 'pb/instr_pb.htm#p2');
insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct)
  values (10, 1, 1, '101', 1);
insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct)
  values (10, 1, 2, '112', 1);
insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct)
  values (10, 1, 3, '103', 0);
insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct)
  values (10, 1, 4, '104', 0);

insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode, DocLevel,
  RazdCode, GlavaCode, ParaCode, QuestCode, QuestType, QuestText, HelpFile)
  values (11, 1, 2, 1, 3, 1, 1, 2, 1, 1, 3,
  'Установите соответствие между классом пожара и горящим веществом', 'pb/pravila_pb.htm#p4');
insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct, AnsType)
  values (11, 1, 1, 'Класс A', 1, 1);
insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct, AnsType)
  values (11, 1, 2, 'Класс B', 2, 1);
insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct, AnsType)
  values (11, 1, 3, 'Класс E', 3, 1);
insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct, AnsType)
  values (11, 1, 4, 'Горючие жидкости', 2, 2);
insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct, AnsType)
  values (11, 1, 5, 'Электроустановки под напряжением', 3, 2);
insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct, AnsType)
  values (11, 1, 6, 'Твёрдые горючие вещества', 1, 2);

insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode, DocLevel,
  RazdCode, GlavaCode, ParaCode, QuestCode, QuestType, QuestText, HelpFile)
  values (12, 1, 3, 1, 5, 1, 1, 1, 1, 1, 1,
  'Каким напряжением питаются ручные переносные светильники в особо опасных помещениях?',
  'eb/pravila_eb.htm#p2');
insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct)
  values (12, 1, 1, 'Не выше 12 В', 1);
insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct)
  values (12, 1, 2, 'Не выше 42 В', 0);
insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct)
  values (12, 1, 3, '220 В', 0);

insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode, DocLevel,
  RazdCode, GlavaCode, ParaCode, QuestCode, QuestType, QuestText, HelpFile)
  values (13, 1, 3, 1, 6, 1, 1, 1, 1, 1, 4,
  'Сколько групп по электробезопасности установлено для электротехнического персонала?',
  'eb/pravila_eb.htm#p3');
insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, Correct, AnsNumber, Prec)
  values (13, 1, 1, 0, 5, 0);

insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode, DocLevel,
  RazdCode, GlavaCode, ParaCode, QuestCode, QuestType, QuestText, HelpFile)
  values (14, 1, 3, 1, 6, 1, 1, 1, 1, 2, 1,
  'Какая группа по электробезопасности присваивается неэлектротехническому персоналу?',
  'eb/pravila_eb.htm#p3');
insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct)
  values (14, 1, 1, 'I', 1);
insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct)
  values (14, 1, 2, 'II', 0);
insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct)
  values (14, 1, 3, 'III', 0);

-- An item of the office instruction under the electrical safety theme.
insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode, DocLevel,
  RazdCode, GlavaCode, ParaCode, QuestCode, QuestType, QuestText, HelpFile)
  values (15, 1, 3, 1, 1, 1, 1, 3, 1, 1, 1,
  'Что должен сделать работник, обнаружив неисправность электроприбора?', 'ot/instr_ot.htm#p3');
insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct)
  values (15, 1, 1, 'Прекратить работу с прибором и сообщить руководителю', 1);
insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct)
  values (15, 1, 2, 'Самостоятельно разобрать и отремонтировать прибор', 0);
insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct)
  values (15, 1, 3, 'Продолжить работу до конца смены', 0);

-- A numeric item with a picture.
insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode, DocLevel,
  RazdCode, GlavaCode, ParaCode, QuestCode, QuestType, QuestText, HelpFile, PictFile, PictComment)
  values (16, 1, 2, 1, 3, 1, 1, 1, 1, 2, 4,
  'На рисунке знак «Огнетушитель». На какой наибольшей высоте от пола (в метрах) должен находиться верх огнетушителя?',
  'pb/pravila_pb.htm#p2', '.png', 'Знак пожарной безопасности F04');
insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, Correct, AnsNumber, Prec)
  values (16, 1, 1, 0, 1.5, 0);

insert into Programm (ProgCode, ProgLevel, ProgNum, ProgName)
  values (1, 1, 1, 'Охрана труда для работников офиса');
insert into Programm (ProgCode, ProgLevel, ProgNum, ProgName)
  values (2, 1, 2, 'Пожарно-технический минимум');

insert into QuestProg (ProgCode, ProgLevel, SysQuestCode, SysQuestLevel) values (1, 1, 1, 1);
insert into QuestProg (ProgCode, ProgLevel, SysQuestCode, SysQuestLevel) values (1, 1, 2, 1);
insert into QuestProg (ProgCode, ProgLevel, SysQuestCode, SysQuestLevel) values (1, 1, 3, 1);
insert into QuestProg (ProgCode, ProgLevel, SysQuestCode, SysQuestLevel) values (1, 1, 4, 1);
insert into QuestProg (ProgCode, ProgLevel, SysQuestCode, SysQuestLevel) values (1, 1, 5, 1);
insert into QuestProg (ProgCode, ProgLevel, SysQuestCode, SysQuestLevel) values (1, 1, 6, 1);
insert into QuestProg (ProgCode, ProgLevel, SysQuestCode, SysQuestLevel) values (1, 1, 12, 1);
insert into QuestProg (ProgCode, ProgLevel, SysQuestCode, SysQuestLevel) values (1, 1, 15, 1);
insert into QuestProg (ProgCode, ProgLevel, SysQuestCode, SysQuestLevel) values (2, 1, 7, 1);
insert into QuestProg (ProgCode, ProgLevel, SysQuestCode, SysQuestLevel) values (2, 1, 8, 1);
insert into QuestProg (ProgCode, ProgLevel, SysQuestCode, SysQuestLevel) values (2, 1, 9, 1);
insert into QuestProg (ProgCode, ProgLevel, SysQuestCode, SysQuestLevel) values (2, 1, 10, 1);
insert into QuestProg (ProgCode, ProgLevel, SysQuestCode, SysQuestLevel) values (2, 1, 11, 1);
insert into QuestProg (ProgCode, ProgLevel, SysQuestCode, SysQuestLevel) values (2, 1, 16, 1);

-- Regulations, one of each scoring type: 1 four-point mark, 2 sum of points for right
-- answers, 3 sum of points and penalties.
insert into TestOpt (TestCode, TestName, TestType, Correct, Wrong, Missed, Ex, Good, Satisf,
  TestTime, Examiner, KeepQuest, ShowAnsCnt, NextDate, ShowNextDate)
  values (1, 'Проверка знаний по охране труда', 1, 1, 0, 0, 0.9, 0.75, 0.6, 20,
  'Председатель комиссии: Иванов И. И.' || ascii_char(13) || ascii_char(10) ||
  'Члены комиссии: Петрова М. С., Кузнецова А. В.', 0, 1, 1, 1);
insert into TestOpt (TestCode, TestName, TestType, Correct, Wrong, Missed, Ex, Good, Satisf,
  TestTime, Examiner, KeepQuest, ShowAnsCnt, NextDate, ShowNextDate)
  values (2, 'Пожарно-технический минимум', 2, 2, 0, 1, 0.9, 0.75, 0.5, 15,
  'Ответственный за пожарную безопасность: Кузнецова А. В.', 1, 0, 3, 0);
insert into TestOpt (TestCode, TestName, TestType, Correct, Wrong, Missed, Ex, Good, Satisf,
  TestTime, Examiner, KeepQuest, ShowAnsCnt, NextDate, ShowNextDate)
  values (3, 'Самоконтроль (баллы и штрафы)', 3, 1, -1, 0, 0.9, 0.75, 0.5, 10,
  'Самоконтроль без комиссии', 0, 1, 0.5, 1);

-- Templates: how many questions to draw per document; documents of one group (Grp > 0)
-- share their count.
insert into Task (TaskCode, TaskName, ProgCode, ProgLevel, TestCode)
  values (1, 'Итоговый тест по охране труда', 1, 1, 1);
insert into TaskList (TaskCode, TemaCode, TemaLevel, DocCode, DocLevel, QuestCnt, Grp)
  values (1, 1, 1, 1, 1, 2, 0);
insert into TaskList (TaskCode, TemaCode, TemaLevel, DocCode, DocLevel, QuestCnt, Grp)
  values (1, 1, 1, 2, 1, 2, 0);
insert into TaskList (TaskCode, TemaCode, TemaLevel, DocCode, DocLevel, QuestCnt, Grp)
  values (1, 3, 1, 5, 1, 1, 1);
insert into TaskList (TaskCode, TemaCode, TemaLevel, DocCode, DocLevel, QuestCnt, Grp)
  values (1, 3, 1, 1, 1, 1, 1);

insert into Task (TaskCode, TaskName, ProgCode, ProgLevel, TestCode)
  values (2, 'Проверка знаний пожарной безопасности', 2, 1, 2);
insert into TaskList (TaskCode, TemaCode, TemaLevel, DocCode, DocLevel, QuestCnt, Grp)
  values (2, 2, 1, 3, 1, 2, 0);
insert into TaskList (TaskCode, TemaCode, TemaLevel, DocCode, DocLevel, QuestCnt, Grp)
  values (2, 2, 1, 4, 1, 1, 0);

insert into QCardSet (QCardSetCode, QCardSetName, ProgCode, ProgLevel)
  values (1, 'Билеты по пожарной безопасности', 2, 1);
insert into QCard (QCardSetCode, QCardCode) values (1, 1);
insert into QCard (QCardSetCode, QCardCode) values (1, 2);
insert into QCard (QCardSetCode, QCardCode) values (1, 3);
insert into QCardList (QCardSetCode, QCardCode, SysQuestCode, SysQuestLevel) values (1, 1, 7, 1);
insert into QCardList (QCardSetCode, QCardCode, SysQuestCode, SysQuestLevel) values (1, 1, 8, 1);
insert into QCardList (QCardSetCode, QCardCode, SysQuestCode, SysQuestLevel) values (1, 1, 10, 1);
insert into QCardList (QCardSetCode, QCardCode, SysQuestCode, SysQuestLevel) values (1, 1, 16, 1);
insert into QCardList (QCardSetCode, QCardCode, SysQuestCode, SysQuestLevel) values (1, 2, 9, 1);
insert into QCardList (QCardSetCode, QCardCode, SysQuestCode, SysQuestLevel) values (1, 2, 11, 1);
insert into QCardList (QCardSetCode, QCardCode, SysQuestCode, SysQuestLevel) values (1, 2, 7, 1);
insert into QCardList (QCardSetCode, QCardCode, SysQuestCode, SysQuestLevel) values (1, 3, 10, 1);
insert into QCardList (QCardSetCode, QCardCode, SysQuestCode, SysQuestLevel) values (1, 3, 8, 1);
insert into QCardList (QCardSetCode, QCardCode, SysQuestCode, SysQuestLevel) values (1, 3, 9, 1);

insert into QCardSet (QCardSetCode, QCardSetName, ProgCode, ProgLevel)
  values (2, 'Билеты по охране труда', 1, 1);
insert into QCard (QCardSetCode, QCardCode) values (2, 1);
insert into QCard (QCardSetCode, QCardCode) values (2, 2);
insert into QCardList (QCardSetCode, QCardCode, SysQuestCode, SysQuestLevel) values (2, 1, 1, 1);
insert into QCardList (QCardSetCode, QCardCode, SysQuestCode, SysQuestLevel) values (2, 1, 3, 1);
insert into QCardList (QCardSetCode, QCardCode, SysQuestCode, SysQuestLevel) values (2, 1, 5, 1);
insert into QCardList (QCardSetCode, QCardCode, SysQuestCode, SysQuestLevel) values (2, 2, 2, 1);
insert into QCardList (QCardSetCode, QCardCode, SysQuestCode, SysQuestLevel) values (2, 2, 6, 1);
insert into QCardList (QCardSetCode, QCardCode, SysQuestCode, SysQuestLevel) values (2, 2, 15, 1);

-- New rows that the programs create take the codes after the demo rows.
set generator GN_TEMACODE to 3;
set generator GN_DOCCODE to 6;
set generator GN_PROGCODE to 2;
set generator GN_SYSQUESTCODE to 16;
set generator GN_TASKCODE to 2;
set generator GN_QCARDSET to 2;
set generator GN_TESTCODE to 3;
